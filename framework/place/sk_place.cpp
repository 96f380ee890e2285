// The placement command base: its life under the host's calls, the step
// machine over the subclasses' hooks, and the two interfaces it answers.
#include "framework/place/sk_place.h"

#include "framework/command/interface_holder.h"
#include "framework/command/locate_cursor.h"
#include "framework/locate/view_conversions.h"
#include "framework/preferences/color_prefs.h"
#include "framework/preferences/general_prefs.h"
#include "host/elements/element_base.h"
#include "host/elements/iz_owned_object.h"
#include "host/locate/document_index.h"
#include "host/zengine/iz_group.h"

// Runs a placement as repeated passes through ProcessStep, which asks the subclass's hooks whether
// the geometry is valid or complete and then creates, updates or finishes element_. Pointer input,
// recognised strokes and the right button lead into it. The base hooks mostly answer E_NOTIMPL, so
// a subclass has to supply those its steps depend on. A driver configures the command through
// PlaceControlPart and hears of finished elements and restarts through listener_; since its answer
// may deactivate this command, deactivations_ is compared around those calls.
IMPLEMENT_DYNAMIC(SkPlace, SkMsgTarget)

// Esc on key-up comes from the root's entry.
BEGIN_MESSAGE_MAP(SkPlace, SkMsgTarget)
  MapMessage<&SkPlace::OnRButtonUp>(WM_RBUTTONUP),
  MapMessage<&SkPlace::OnMButtonUp>(WM_MBUTTONUP),
END_MESSAGE_MAP()

BEGIN_INTERFACE_MAP(SkPlace, SkMsgTarget)
  MapInterface<&SkPlace::dynamicPointPart_>(),
  MapInterface<&SkPlace::placeControlPart_>(),
END_INTERFACE_MAP()

namespace {

// Deactivation flags bit 0: the command ends, so what is unfinished goes.
constexpr LONG kEnding = 1;

}  // namespace

// Without the helper's set-up the command still places, only without the
// alternative inference or the pinpoint target; its settings are the same.
SkPlace::SkPlace() { StartHelper(); }

SkPlace::SkPlace(IUnknown* outer) : SkMsgTarget(outer) { StartHelper(); }

void SkPlace::StartHelper() {
  if (SUCCEEDED(helper_.SetAltInference(1))) helper_.StartTarget();
}

SkPlace::~SkPlace() {
  // Its document may be gone by now: the element is let go as it is.
  if (element_ != nullptr) element_->Release();
  if (ribbonDocument_ != nullptr) ribbonDocument_->Release();
}

// The caller's reference passes to element_, so no AddRef is made here. Whatever was held before
// is released first.
void SkPlace::AdoptElement(IUnknown* element) {
  ReleaseElement();
  element_ = element;
  // While it follows the pointer, moving it repaints nothing beneath it.
  if (element_ != nullptr) host::ShowAsWorkingElement(element_, true);
}

// element_ is cleared before the host is called, so nothing reached from there sees an element
// being let go. The working display is undone only where the host still draws the element over the
// picture.
void SkPlace::ReleaseElement() {
  if (element_ == nullptr) return;
  IUnknown* element = element_;
  element_ = nullptr;
  if (host::ElementBase* placed = host::ElementOf(element); placed != nullptr && placed->drawnOverPicture()) {
    host::ShowAsWorkingElement(element, false);
  }
  element->Release();
}

void SkPlace::KeepRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId) {
  // The new document is referenced before the old one is released, so passing the same document
  // again cannot destroy it in between.
  if (document != nullptr) document->AddRef();
  if (ribbonDocument_ != nullptr) ribbonDocument_->Release();
  ribbonDocument_ = document;
  ribbonResources_ = resources;
  ribbonTemplateId_ = templateId;
}

HRESULT SkPlace::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  // 1: no glyphs can be shown, and the command goes on without them.
  helper_.Initialize();
  return selectSet_ != nullptr ? selectSet_->RemoveAll() : S_OK;
}

HRESULT SkPlace::Activate(LONG flags) {
  SkMsgTarget::Activate(flags);
  // Preferences are read again at every activation, so changes made while the command was inactive
  // take effect, and a failed read fails the activation.
  return ReadPlacementPreferences();
}

// Each read runs only if the ones before it succeeded, and values stored before a failure stay.
// The intent zone is converted from pixels to world units with the view graphics current at this
// moment. The cursor comes last because it is chosen from both the tolerance zone and the sheet
// colour.
HRESULT SkPlace::ReadPlacementPreferences() {
  LONG pixels = 0;
  HRESULT result = relationPrefs_.GetIntentZone(&pixels);
  if (SUCCEEDED(result)) result = ConvertPixelsToWorld(viewGraphics_, static_cast<int>(pixels), &intentZone_);
  if (SUCCEEDED(result)) result = SkGeneralPrefs().GetAutoDimenKeyinValues(&autoDimension_);
  LONG zone = 0;
  if (SUCCEEDED(result)) result = relationPrefs_.GetToleranceZone(&zone);
  COLORREF sheet = 0;
  SkColorPrefs colors;
  if (SUCCEEDED(result)) result = colors.GetColor(kSheetColor, &sheet);
  if (SUCCEEDED(result)) result = colors.GetColor(kHighlightColor, &highlightColor_);
  if (SUCCEEDED(result)) result = colors.GetColor(kHandleColor, &handleColor_);
  if (FAILED(result)) return result;
  LoadCommandCursor(LocateCursorId(zone, sheet));
  return result;
}

HRESULT SkPlace::Deactivate(LONG flags) {
  // Counted first, so the deactivation is noticed by a ProcessStep or OnRButtonUp waiting on the
  // listener even if the clean-up below fails.
  ++deactivations_;
  HRESULT result = helper_.EraseIndicators();
  // Only bit 0 matters: flags 1 or 3 cancel the placement, 0 or 2 keep the unfinished element.
  // SkCmdDriver::StartChild ends the old child with 1, so switching children cancels. The
  // qualified name runs this class's CancelPlacement and not a subclass's.
  if (SUCCEEDED(result) && (flags & kEnding) != 0) result = SkPlace::CancelPlacement();
  // The ribbons, the Esc hook and the step go with the command even when the
  // unfinished element could not be dropped.
  const HRESULT baseResult = SkMsgTarget::Deactivate(flags);
  return FAILED(result) ? result : baseResult;
}

HRESULT SkPlace::OnIdle(LONG count) {
  // The pending locate is settled before the base's idle work, and a failure there skips the base.
  const HRESULT result = helper_.LocatePending(view_);
  return FAILED(result) ? result : SkMsgTarget::OnIdle(count);
}

HRESULT SkPlace::OnViewChange(LONG first, LONG second, LONG third) {
  const HRESULT result = SkMsgTarget::OnViewChange(first, second, third);
  if (FAILED(result)) return result;
  return helper_.OnViewChange();
}

// The step machine.

HRESULT SkPlace::InitDefaults() { return S_OK; }

// Clears the state flags and the display only. element_ is not touched, so a caller that wants the
// element gone has to cancel the placement first, as OnRButtonUp does.
HRESULT SkPlace::Restart() {
  geometryValid_ = 0;
  strokeUnderWay_ = 0;
  graphicsShown_ = 0;
  return ResetDisplay();
}

// One pass of the step machine. A typical run: no usable input yet, so nothing is created; then
// valid but not complete, so geometryValid_ becomes 1 and the element is created and updated; then
// complete, so it is finished and reported. Input that is complete at once creates and finishes
// the element in a single pass.
HRESULT SkPlace::ProcessStep() {
  const int complete = IsComplete();
  const int valid = IsGeometryValid();
  if (!valid) {
    geometryValid_ = 0;
  } else if (geometryValid_ == 0 && !complete) {
    // Set only while the placement is still incomplete; a pass that is valid and complete together
    // leaves the flag as it was.
    geometryValid_ = 1;
  }
  HRESULT result = S_OK;
  if (element_ == nullptr && (complete || valid)) {
    result = CreateElement();
    if (FAILED(result)) return result;
  }
  // Runs even when there is no element yet, so a subclass's UpdateElement must succeed in that
  // case too; the base's E_NOTIMPL would end every step here.
  result = UpdateElement();
  if (FAILED(result)) return result;
  if (element_ != nullptr && complete) {
    // The helper gives up its indicators and its dynamic element before FinishElement, so it is
    // not still working with an element that has been let go.
    result = helper_.EraseIndicators();
    if (FAILED(result)) return result;
    result = helper_.SetDynamicElement(nullptr);
    if (FAILED(result)) return result;
    // FinishElement lets the element go; the listener still needs it.
    element_->AddRef();
    InterfaceHolder<IUnknown> finished(element_);
    result = FinishElement();
    if (FAILED(result)) return result;
    // Taken right before the listener is called. A count also reveals a driver that ends this
    // child and starts it again within its answer: 4 has become 5, although the command is active
    // once more.
    const int deactivations = deactivations_;
    if (listener_ != nullptr) listener_->OnChildElementPlaced(finished.Get());
    // A driver that switched children in its answer ended this one: its
    // graphics and prompt must not follow those of the child now current.
    if (deactivations_ != deactivations) return result;
  }
  // The results of graphics and prompt are dropped, so a subclass without them still completes its
  // steps.
  UpdateDynamics();
  ShowStepPrompt();
  return result;
}

// With this and IsGeometryValid both answering 0, ProcessStep neither creates nor finishes an
// element until a subclass says otherwise.
int SkPlace::IsComplete() { return 0; }

int SkPlace::IsGeometryValid() { return 0; }

HRESULT SkPlace::FinishElement() { return E_NOTIMPL; }

HRESULT SkPlace::ShowStepPrompt() { return E_NOTIMPL; }

HRESULT SkPlace::UpdateDynamics() { return E_NOTIMPL; }

HRESULT SkPlace::CreateElement() { return E_NOTIMPL; }

HRESULT SkPlace::ComputeGeometry() { return E_NOTIMPL; }

HRESULT SkPlace::ReleaseTemporaryElement() { return E_NOTIMPL; }

HRESULT SkPlace::ResetDisplay() { return E_NOTIMPL; }

HRESULT SkPlace::ProcessStroke(UINT keyFlags, LONG x, LONG y, int wantedKinds, int mode, int options,
                               int* handled) {
  if (handled != nullptr) *handled = 0;
  // With no stroke under way *handled stays 0, which tells the caller that the button release was
  // not used up here.
  if (strokeUnderWay_ == 0) return S_OK;
  HRESULT result = strokeCapture_.OnButtonUp(static_cast<int>(keyFlags), static_cast<int>(x), static_cast<int>(y),
                                             wantedKinds, mode, options);
  if (SUCCEEDED(result) && strokeCapture_.HasSizeableCurve(view_) != 0) {
    int count = 0;
    result = strokeCapture_.GetCurveCount(&count);
    // Each recognised curve is fetched alone into strokeCurve_ and gets its own ProcessStep, so
    // the hooks see one curve at a time. A curve that cannot be fetched is skipped, while a
    // failing step stops the loop. With three curves and the second unreadable, two steps run and
    // *handled is 1.
    for (int i = 0; SUCCEEDED(result) && i < count; ++i) {
      int got = 0;
      if (SUCCEEDED(strokeCapture_.GetCurves(1, &strokeCurve_, &got, i)) && got == 1) result = ProcessStep();
    }
    if (SUCCEEDED(result) && handled != nullptr) *handled = 1;
  }
  // Also after a failure: a stroke left under way would take every later
  // pointer move.
  EndStroke();
  return result;
}

// The curve is emptied along with the flag, so a later step does not take the last stroke's curve
// for new input.
void SkPlace::EndStroke() {
  strokeUnderWay_ = 0;
  strokeCurve_ = RecognizedCurve{};
  strokeCapture_.Reset();
}

HRESULT SkPlace::UpdateElement() { return E_NOTIMPL; }

HRESULT SkPlace::GetDynamicPoint(LONG, Point3d*, LONG*) { return E_NOTIMPL; }

HRESULT SkPlace::SetDynamicPoint(LONG, const Point3d*) { return E_NOTIMPL; }

// Driver settings.

HRESULT SkPlace::SetRibbonOptions(int showStyleRibbon, int showCommandRibbon) {
  styleRibbonOn_ = showStyleRibbon;
  commandRibbonOn_ = showCommandRibbon;
  return S_OK;
}

HRESULT SkPlace::EnablePrompts(int on) {
  defaultPrompts_ = on;
  return S_OK;
}

HRESULT SkPlace::EnableStroke(int on) {
  strokeInput_ = on;
  return S_OK;
}

HRESULT SkPlace::EnableRelationships(int on) {
  attach_ = on;
  return S_OK;
}

// Null ends the reporting: both places that call the listener test it first, and the driver's
// destructor passes null.
HRESULT SkPlace::SetListener(IZCmdDriverSite* listener) {
  listener_ = listener;
  return S_OK;
}

// Only the fact that a template was given is recorded here; none of the arguments is kept.
HRESULT SkPlace::SetRibbonTemplate(IUnknown*, HINSTANCE, int, int, const int*, const int*) {
  ribbonGiven_ = 1;
  return S_OK;
}

HRESULT SkPlace::SetPromptIds(int, const int*) {
  promptsGiven_ = 1;
  return S_OK;
}

HRESULT SkPlace::InputPoint(LONG, double, double) { return S_OK; }

HRESULT SkPlace::SetStartConnection(IUnknown*, double, double, int) { return S_OK; }

// The display is reset while the temporary element still exists, and a failed reset keeps the
// element. Both steps are hooks with an E_NOTIMPL default, so a subclass must supply them for a
// right click or an ending Deactivate to succeed.
HRESULT SkPlace::CancelPlacement() {
  const HRESULT result = ResetDisplay();
  if (FAILED(result)) return result;
  return ReleaseTemporaryElement();
}

// The owner is the document of the current view, so a view must be set. The document has to answer
// as a group and the element as an owned object; if either does not, its error is returned and the
// owner stays unchanged.
HRESULT SkPlace::SetOwnerToDocument(IUnknown* element) {
  if (element == nullptr || view_ == nullptr) return E_POINTER;
  InterfaceHolder<IUnknown> document;
  HRESULT result = view_->GetDocument(document.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZGroup> group;
  result = QueryInterfaceOf(document.Get(), group.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IZOwnedObject> owned;
  result = QueryInterfaceOf(element, owned.Out());
  if (FAILED(result)) return result;
  return owned->SetOwner(group.Get());
}

// Buttons.

LRESULT SkPlace::OnRButtonUp(WPARAM, LPARAM) {
  // The unfinished element goes before the driver hears of the restart, so the driver finds this
  // child already empty. If cancelling fails, the driver is not told.
  HRESULT result = SkPlace::CancelPlacement();
  if (FAILED(result)) return result;
  Restart();
  if (listener_ != nullptr) {
    const int deactivations = deactivations_;
    result = listener_->OnChildRestart();
    if (FAILED(result)) return result;
    // The driver went back to another child: this one has no step to show.
    if (deactivations_ != deactivations) return result;
  }
  // With the input reset, this pass brings up the prompt of the step the command is now at.
  return ProcessStep();
}

LRESULT SkPlace::OnMButtonUp(WPARAM, LPARAM) {
  // Default handling runs first, then the helper takes its stored target. The relationship
  // graphics are drawn from that target, and the refresh follows only if both succeeded.
  Default();
  HRESULT result = helper_.SetTargetFromStored();
  if (SUCCEEDED(result)) result = helper_.DrawRelationshipGraphics(view_);
  if (FAILED(result)) return result;
  return Refresh();
}

// IZPlaceControl and IZDynamicPoint: thin forwarders.

SkPlace& SkPlace::PlaceControlPart::Owner() { return OwnerAs<SkPlace>(); }

HRESULT SkPlace::PlaceControlPart::SetRibbonOptions(int showStyleRibbon, int showCommandRibbon) {
  return Owner().SetRibbonOptions(showStyleRibbon, showCommandRibbon);
}

HRESULT SkPlace::PlaceControlPart::SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId,
                                                     int count, const int* kinds, const int* controlIds) {
  return Owner().SetRibbonTemplate(document, resources, templateId, count, kinds, controlIds);
}

HRESULT SkPlace::PlaceControlPart::EnablePrompts(int on) { return Owner().EnablePrompts(on); }

HRESULT SkPlace::PlaceControlPart::SetPromptIds(int count, const int* stringIds) {
  return Owner().SetPromptIds(count, stringIds);
}

HRESULT SkPlace::PlaceControlPart::EnableStroke(int on) { return Owner().EnableStroke(on); }

HRESULT SkPlace::PlaceControlPart::InputPoint(LONG pointId, double x, double y) {
  return Owner().InputPoint(pointId, x, y);
}

HRESULT SkPlace::PlaceControlPart::SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) {
  return Owner().SetStartConnection(previous, x, y, keyPoint);
}

HRESULT SkPlace::PlaceControlPart::EnableRelationships(int on) { return Owner().EnableRelationships(on); }

HRESULT SkPlace::PlaceControlPart::CancelPlacement() { return Owner().CancelPlacement(); }

HRESULT SkPlace::PlaceControlPart::SetListener(IZCmdDriverSite* listener) { return Owner().SetListener(listener); }

SkPlace& SkPlace::DynamicPointPart::Owner() { return OwnerAs<SkPlace>(); }

// A caller cannot ask how many points there are; it has to know the indices that the subclass's
// GetDynamicPoint and SetDynamicPoint accept.
HRESULT SkPlace::DynamicPointPart::GetCount(LONG*) { return E_NOTIMPL; }

// The last output is never written, so a caller must not read it after the call.
HRESULT SkPlace::DynamicPointPart::GetPoint(LONG index, Point3d* point, LONG* flags, LONG*) {
  return Owner().GetDynamicPoint(index, point, flags);
}

HRESULT SkPlace::DynamicPointPart::SetPoint(LONG index, const Point3d* point) {
  return Owner().SetDynamicPoint(index, point);
}
