// The trim family's pointer, locates, and the stroke or click of a button-up.
#include "transform/trim_family_command.h"

#include "framework/command/command_info.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "host/comkit/com_object.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/iz_element2d.h"
#include "host/elements/iz_transformable.h"
#include "platform/win32/message_box.h"

// Carries the pointer, element searches and button handling that the trim commands build on.
// Button down starts a stroke capture, moves feed it, and button up decides between AlongStroke
// and ClickStep, which the derived command supplies. The flag strokeUnderWay_ links these handlers
// and also selects the prompt, so it has to be changed before ShowStepPrompt is called. Element
// searches go through ElementsInBox, whether the box comes from one element or from the stroke.
IMPLEMENT_DYNAMIC(TrimFamilyCommand, SkTrimMsgTarget)

TrimFamilyCommand::TrimFamilyCommand(const int (&promptIds)[3]) { LoadStrings(3, promptIds, prompts_); }

HRESULT TrimFamilyCommand::Activate(LONG flags) {
  const HRESULT result = SkTrimMsgTarget::Activate(flags);
  return FAILED(result) ? result : Restart();
}

HRESULT TrimFamilyCommand::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kInteractiveCommandInfo, kind, other);
}

void TrimFamilyCommand::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

// The prompt is shown even if the base restart fails, so it matches the present step.
HRESULT TrimFamilyCommand::Restart() {
  const HRESULT result = SkTrimMsgTarget::Restart();
  ShowStepPrompt();
  return result;
}

// A running stroke takes precedence over an advanced step.
void TrimFamilyCommand::ShowStepPrompt() { ShowPrompt(prompts_[strokeUnderWay_ ? 2 : StepAdvanced() ? 1 : 0]); }

// Releases the elements before the array that holds their pointers. Clearing both members makes a
// second call, such as the destructor's, do nothing.
void LocatedElements::Reset() {
  for (unsigned i = 0; i < count_; ++i) items_[i]->Release();
  delete[] items_;
  items_ = nullptr;
  count_ = 0;
}

HRESULT TrimFamilyCommand::WorldAt(POINT pixel, Point2d* world) {
  return ConvertViewToWorld(viewGraphics_, &pixel, world);
}

HRESULT TrimFamilyCommand::ApertureInWorld(double* distance) {
  return ConvertPixelsToWorld(viewGraphics_, toleranceZone_, distance);
}

HRESULT TrimFamilyCommand::LocateAt(POINT pixel, IZGraphicObject** element) {
  return LocateElementAtPoint(pixel.x, pixel.y, toleranceZone_, &IZTransformable::iid, 1, element);
}

HRESULT TrimFamilyCommand::ElementsInBox(const Range2d& box, LocatedElements* elements) {
  // The locate writes straight into the members through slot and countSlot, so references from an
  // earlier search must be released before they are overwritten.
  elements->Reset();
  return LocateElementsInRange(SetPoint3dFromPoint2d(box.low), SetPoint3dFromPoint2d(box.high), &IZTransformable::iid,
                               1, kNoMaximum, 0, elements->slot(), elements->countSlot());
}

HRESULT TrimFamilyCommand::ElementsAround(IUnknown* element, LocatedElements* elements) {
  const auto shape = host::QueryPtr<IZElement2d>(element);
  if (!shape) return E_NOINTERFACE;
  Range2d box{};
  const HRESULT result = shape->GetRange2d(&box.low.x, &box.low.y, &box.high.x, &box.high.y);
  return FAILED(result) ? result : ElementsInBox(box, elements);
}

TypedCurve2d TrimFamilyCommand::StrokeAsCurve() const { return TypedCurve2d{strokeCurve_.curve, kCurveKindBspline}; }

// The box is only a first sieve: an element inside the stroke's extent need not touch the stroke.
// The collector passed to CollectUnderStroke makes the real test.
HRESULT TrimFamilyCommand::ElementsUnderStroke(LocatedElements* elements) {
  const TypedCurve2d stroke = StrokeAsCurve();
  Range2d extent{};
  if (GetRangeTypedCurve2d(&stroke, &extent) != 0) return E_FAIL;
  return ElementsInBox(extent, elements);
}

// Every press starts a capture, even one that turns out to be a click. The flag is set only if the
// capture started, so a failed start leaves moves and button up without a stroke.
HRESULT TrimFamilyCommand::StartStroke(WPARAM keyFlags, LPARAM point) {
  const HRESULT result = strokeCapture_.OnButtonDown(static_cast<int>(keyFlags), GET_X_LPARAM(point),
                                                     GET_Y_LPARAM(point), view_, document_);
  if (SUCCEEDED(result)) strokeUnderWay_ = 1;
  ShowStepPrompt();
  return result;
}

HRESULT TrimFamilyCommand::FollowPointer(WPARAM keyFlags, LPARAM point) {
  // The old position is saved before it is overwritten, as PointerMoved compares the two. Going
  // from (10,10) to (12,10) counts as moved; a repeated message at (12,10) does not.
  lastPointer_.x = pointer_.x;
  lastPointer_.y = pointer_.y;
  pointer_ = POINT{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  if (!strokeUnderWay_) return S_OK;
  return strokeCapture_.OnMouseMove(static_cast<int>(keyFlags), pointer_.x, pointer_.y);
}

HRESULT TrimFamilyCommand::FinishButtonUp(WPARAM keyFlags, LPARAM point) {
  int gotCurve = 0;
  HRESULT result = S_OK;
  // With no stroke under way gotCurve stays 0, and the button-up is handled as a click.
  if (strokeUnderWay_) {
    result = ProcessStroke(static_cast<UINT>(keyFlags), GET_X_LPARAM(point), GET_Y_LPARAM(point), 32, 2, 1, &gotCurve);
  }
  if (SUCCEEDED(result)) {
    // Cleared before the step runs, so prompts shown by ClickStep's commit no longer speak of a
    // stroke.
    strokeUnderWay_ = 0;
    result = gotCurve ? AlongStroke() : ClickStep();
    // A stroke that failed part-way still says so once the rest is done.
    if (result == S_FALSE || FAILED(result)) MessageBeep(0xFFFFFFFF);
    // Nothing to do is worth a beep but is no failure for the caller.
    if (result == S_FALSE) result = S_OK;
  }
  // Needed for the path where ProcessStroke failed and the block above was skipped; otherwise
  // later moves would still feed the stroke.
  strokeUnderWay_ = 0;
  ShowStepPrompt();
  return result;
}
