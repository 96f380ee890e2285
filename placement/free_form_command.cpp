// The free-form command: its two modes and ribbons, the settings it keeps in
// the document's preferences, the strokes it turns into elements and the
// ribbon buttons that choose how.
#include "placement/free_form_command.h"

#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/create/create_elements.h"
#include "framework/document/assoc_helpers.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/z_ribbon.h"
#include "framework/strokes/recognized_curve.h"
#include "host/elements/iz_graphic_object.h"
#include "host/zengine/iz_view.h"
#include "platform/win32/window.h"

// Turns free-hand strokes into elements: a press begins a stroke, moves feed it points, and the
// release runs the recogniser with kinds and options taken from the settings. The mode is switched
// to placing only around that run, which is what makes the command report itself complete. Element
// creation then reads the recognised curve the stroke left behind. The settings are loaded at the
// start, changed by the ribbon buttons and saved on deactivation.
IMPLEMENT_DYNCREATE(SkFreeFormCmd, PlacementCommand)

BEGIN_MESSAGE_MAP(SkFreeFormCmd, PlacementCommand)
  MapMouse<&SkFreeFormCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkFreeFormCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMouse<&SkFreeFormCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapCommandRange<&SkFreeFormCmd::OnRibbonButton>(1206, 1252),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkFreeFormCmd, RUNTIME_CLASS(SkFreeFormCmd)};

// The order matters: the two constants below index the strings loaded from these ids.
constexpr int kPromptIds[] = {12421, 12437};
constexpr int kWaitingPrompt = 0;
constexpr int kDrawingPrompt = 1;
// 5 view pixels: how near the recogniser takes points to be one.
constexpr int kToleranceMode = 2;

struct ModeRibbons {
  const char* argument;
  int mode;
  UINT styleTemplate;
  UINT commandTemplate;
};
constexpr ModeRibbons kModes[] = {{"RECOG", kFreeFormRecognise, 6084, 6062}, {"BSPLINE", kFreeFormBspline, 6083, 6050}};

// The element of a recognised curve, made by the creation routine of its
// kind; a rectangle is owned by the document from the start.
HRESULT CreateRecognisedElement(const RecognizedCurve& curve, IUnknown* document, IUnknown** made) {
  // The kind alone decides how the curve pointer is cast, and nothing checks it at run time, so
  // kind and record must belong together. Circles and ellipses both travel as Ellipse2d.
  switch (curve.kind) {
    case kStrokeLine:
      return HCreateLine2d(nullptr, static_cast<const Line2d*>(curve.curve), nullptr, made, 1);
    case kStrokeArc:
      return HCreateArc2d(nullptr, static_cast<const Arc2d*>(curve.curve), nullptr, made, 1);
    case kStrokeRectangle:
      return HCreateRectangle2d(document, static_cast<const Box2d*>(curve.curve), nullptr, made, 1);
    case kStrokeCircle:
      return HCreateCircle2d(nullptr, static_cast<const Ellipse2d*>(curve.curve), nullptr, made, 1);
    case kStrokeEllipse:
      return HCreateEllipse2d(nullptr, static_cast<const Ellipse2d*>(curve.curve), nullptr, made, 1);
    case kStrokeBspline:
      return HCreateBspCurve2d(nullptr, static_cast<const BspCurve2d*>(curve.curve), nullptr, made, 1);
    default:
      return E_INVALIDARG;
  }
}

}  // namespace

// During construction the virtual call stops at this class, so an override in a derived class
// would not run here.
SkFreeFormCmd::SkFreeFormCmd() { InitDefaults(); }

SkFreeFormCmd::~SkFreeFormCmd() = default;

HRESULT SkFreeFormCmd::InitDefaults() {
  notDrawing_ = 1;
  firstIdle_ = 1;
  return S_OK;
}

void SkFreeFormCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

// The settings are read once here and written back at the end, so that a
// right click keeps what the ribbon chose meanwhile.
HRESULT SkFreeFormCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  HRESULT result = SkPlace::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  const ModeRibbons* chosen = nullptr;
  for (const ModeRibbons& each : kModes) {
    // The match is exact and case-sensitive. A null or unknown argument leaves no row chosen, and
    // the command fails before a ribbon is opened.
    if (argument != nullptr && std::strcmp(argument, each.argument) == 0) chosen = &each;
  }
  if (chosen == nullptr) return E_FAIL;
  mode_ = chosen->mode;
  result = OpenRibbons(document, chosen->styleTemplate, chosen->commandTemplate, nullptr, nullptr, 0,
                       catalogue::CLSID_SkFreeFormCmd);
  if (FAILED(result)) return result;
  ReadSettings();
  Restart();
  LoadStrings(2, kPromptIds, prompts_);
  return ShowPrompt(prompts_[kWaitingPrompt]);
}

HRESULT SkFreeFormCmd::ReadSettings() {
  // The first failing read stops the later ones, which then keep their 1. All six values are still
  // stored and normalised before the failure is returned.
  LONG values[6] = {1, 1, 1, 1, 1, 1};
  HRESULT result = prefs_.GetRecognizeLine(&values[0]);
  if (SUCCEEDED(result)) result = prefs_.GetRecognizeArc(&values[1]);
  if (SUCCEEDED(result)) result = prefs_.GetRecognizeCircle(&values[2]);
  if (SUCCEEDED(result)) result = prefs_.GetRecognizeRectangle(&values[3]);
  if (SUCCEEDED(result)) result = prefs_.GetAdjustMode(&values[4]);
  if (SUCCEEDED(result)) result = prefs_.GetSmoothMode(&values[5]);
  // Relies on the kinds being numbered in the order read above, with the rectangle last; a new
  // kind would also shift the two slots that follow.
  for (int kind = 0; kind < kFreeFormKindCount; ++kind) settings_.recognise[kind] = static_cast<int>(values[kind]);
  settings_.adjust = static_cast<int>(values[4]);
  settings_.smooth = static_cast<int>(values[5]);
  NormaliseFreeFormSettings(&settings_);
  return result;
}

void SkFreeFormCmd::WriteSettings() {
  prefs_.SetAdjustMode(settings_.adjust);
  prefs_.SetRecognizeLine(settings_.recognise[kFreeFormLines]);
  prefs_.SetRecognizeArc(settings_.recognise[kFreeFormArcs]);
  prefs_.SetRecognizeCircle(settings_.recognise[kFreeFormCircles]);
  // Stored as 0 whatever the settings hold, so a rectangle choice made in this run is not saved.
  prefs_.SetRecognizeRectangle(0);
  prefs_.SetSmoothMode(settings_.smooth);
}

HRESULT SkFreeFormCmd::Deactivate(LONG flags) {
  WriteSettings();
  helper_.EraseIndicators();
  return SkPlace::Deactivate(flags);
}

HRESULT SkFreeFormCmd::Restart() {
  SkPlace::Restart();
  pointIndex_ = 0;
  return S_OK;
}

// True only inside OnLButtonUp, while the recogniser runs; a step processed at another time finds
// the input unfinished.
int SkFreeFormCmd::IsComplete() { return mode_ == kFreeFormPlacing ? 1 : 0; }

int SkFreeFormCmd::IsGeometryValid() { return 0; }

HRESULT SkFreeFormCmd::UpdateDynamics() { return S_OK; }

// The recogniser delivers the whole curve in strokeCurve_, so nothing is computed from points and
// CreateElement does not call this.
HRESULT SkFreeFormCmd::ComputeGeometry() { return E_NOTIMPL; }

HRESULT SkFreeFormCmd::GetDynamicPoint(LONG, Point3d*, LONG*) { return E_NOTIMPL; }

HRESULT SkFreeFormCmd::SetDynamicPoint(LONG, const Point3d*) { return E_NOTIMPL; }

HRESULT SkFreeFormCmd::ShowStepPrompt() {
  notDrawing_ = strokeUnderWay_ ? 0 : 1;
  return S_OK;
}

HRESULT SkFreeFormCmd::UpdateElement() {
  return helper_.UpdateAtPoint(view_, document_, &points_[pointIndex_], &collectors_[pointIndex_], -1);
}

HRESULT SkFreeFormCmd::ResetDisplay() {
  const HRESULT result = helper_.Reset();
  // The collectors are cleared even when the reset failed; its result is still what the caller
  // gets.
  for (SkConstraintCollector& collector : collectors_) collector.Clear();
  return result;
}

HRESULT SkFreeFormCmd::ReleaseTemporaryElement() {
  // This command keeps no interface pointer of its own beside the element, so a null local fills
  // the argument.
  IUnknown* noInterface = nullptr;
  return DropElement(&noInterface);
}

// One element a recognised curve, related to what its ends lie on and to the
// element before it; a rectangle keeps only its own sides' relationships.
HRESULT SkFreeFormCmd::CreateElement() {
  IUnknown* made = nullptr;
  HRESULT result = CreateRecognisedElement(strokeCurve_, document_, &made);
  // Success without an element is turned into a failure, so a null is not adopted below.
  if (FAILED(result) || made == nullptr) return FAILED(result) ? result : E_FAIL;
  // Adopted before the relationships are applied, because they are made on element().
  AdoptElement(made);
  if (strokeCurve_.kind == kStrokeRectangle) return S_OK;
  result = strokeCapture_.ApplyRelationships(element(), nullptr, strokeCurve_.kind, document_, view_, &helper_);
  if (FAILED(result)) return result;
  // The other kinds were created with a null owner, so they are given to the document here, once
  // their relationships hold. The rectangle got its owner at creation and has already returned.
  return SetOwnerToDocument(element());
}

HRESULT SkFreeFormCmd::FinishElement() {
  const HRESULT result = NotifyAssocInterfaceChanged(element(), &IZGraphicObject::iid);
  // Takes the outcome of the notification, and the element is released whichever way that went.
  const HRESULT finished = RecomputeFinished(result);
  ReleaseElement();
  return finished;
}

void SkFreeFormCmd::OnLButtonDown(UINT flags, POINT point) {
  helper_.EraseIndicators();
  // The press does not refresh points_, so the stroke starts with the position that earlier moves
  // and the inference left there.
  if (BeginStroke(flags, point, &points_[pointIndex_], &collectors_[pointIndex_], -1)) {
    ShowPrompt(prompts_[kDrawingPrompt]);
  }
  ProcessStep();
}

void SkFreeFormCmd::OnMouseMove(UINT flags, POINT point) {
  if (lastPointer_.Repeats(flags, point)) return;
  points_[pointIndex_] = PointerInWorld(viewGraphics_, point);
  helper_.LocateAt(view_, point.x, point.y, 1);
  CaptureStrokeMove(flags, point);
  helper_.Reset();
  ProcessStep();
}

void SkFreeFormCmd::OnLButtonUp(UINT flags, POINT) {
  helper_.EraseIndicators();
  if (strokeUnderWay_) {
    const int mode = mode_;
    // IsComplete depends on this value. The real mode is kept in the local, because the wanted
    // kinds and options below still have to tell recognising from B-spline.
    mode_ = kFreeFormPlacing;
    ViewPoint pixel{};
    // The end pixel is converted back from the stored world point instead of being taken from the
    // message, so an adjustment by the inference counts in the stroke's end.
    ConvertWorldToView(viewGraphics_, &points_[pointIndex_], &pixel);
    int handled = 0;
    ProcessStroke(flags, pixel.x, pixel.y, FreeFormWantedKinds(mode, settings_), kToleranceMode,
                  FreeFormRecognitionOptions(mode, settings_), &handled);
    // Restored whatever the recogniser returned; otherwise the next stroke would be read with the
    // placing mode as its own.
    mode_ = mode;
    strokeUnderWay_ = 0;
    ShowPrompt(prompts_[kWaitingPrompt]);
  }
  ProcessStep();
}

void SkFreeFormCmd::CheckButton(int id, int checked) {
  if (commandRibbon_ != nullptr) CheckDlgButton(commandRibbon_->m_hWnd, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void SkFreeFormCmd::ShowSettings() {
  // Each mode shows only its own controls: smoothing for B-splines, adjusting and the kind boxes
  // for recognition.
  if (mode_ == kFreeFormBspline) {
    CheckButton(kSmoothOnButton, settings_.smooth);
    CheckButton(kSmoothOffButton, !settings_.smooth);
    return;
  }
  CheckButton(kAdjustOnButton, settings_.adjust);
  CheckButton(kAdjustOffButton, !settings_.adjust);
  for (int kind = 0; kind < kFreeFormKindCount; ++kind) CheckButton(kKindBoxes[kind], settings_.recognise[kind]);
}

void SkFreeFormCmd::OnRibbonButton(UINT id) {
  switch (id) {
    case kAdjustOnButton:
    case kAdjustOffButton:
      settings_.adjust = id == kAdjustOnButton ? 1 : 0;
      break;
    case kSmoothOnButton:
    case kSmoothOffButton:
      settings_.smooth = id == kSmoothOnButton ? 1 : 0;
      break;
    default:
      // The message map passes the whole range 1206 to 1252, so the id is searched for: 1231
      // equals kKindBoxes[1] and toggles kind 1, while an id that matches no box changes nothing.
      for (int kind = 0; kind < kFreeFormKindCount; ++kind) {
        if (static_cast<int>(id) == kKindBoxes[kind]) ToggleFreeFormKind(&settings_, kind);
      }
      break;
  }
  // The buttons are set again from settings_, so they show what was stored and not merely what was
  // clicked.
  ShowSettings();
}

HRESULT SkFreeFormCmd::OnIdle(LONG) {
  // Runs once per command object, since only InitDefaults sets the flag again.
  if (firstIdle_) {
    firstIdle_ = 0;
    helper_.LocatePending(view_);
    helper_.ShowIndicators(view_);
    Refresh();
    helper_.EraseIndicators();
  }
  ShowSettings();
  return 1;
}
