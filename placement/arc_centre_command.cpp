// The arc-by-centre command: its steps from centre to end, and finishing
// the arc with its relationships and dimensions.
// The arc is computed from the points directly, so nothing but the arc
// itself is ever made in the document.
#include "placement/arc_centre_command.h"

#include <numbers>

#include "catalogue/class_ids.h"
#include "framework/command/catalogue_factory.h"
#include "framework/create/create_elements.h"
#include "framework/locate/view_conversions.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/inference/iz_inference_engine.h"
#include "platform/win32/message_box.h"

IMPLEMENT_DYNCREATE(SkArcCenterCmd, ArcPlacement)

BEGIN_MESSAGE_MAP(SkArcCenterCmd, ArcPlacement)
  MapMouse<&SkArcCenterCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkArcCenterCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkArcCenterCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkArcCenterCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkArcCenterCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkArcCenterCmd, RUNTIME_CLASS(SkArcCenterCmd)};

}  // namespace

SkArcCenterCmd::SkArcCenterCmd() { InitDefaults(); }

HRESULT SkArcCenterCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = InitializeArc(document, view, argument, catalogue::CLSID_SkArcCenterCmd);
  if (FAILED(result)) return result;
  Restart();
  ShowStepPrompt();
  return S_OK;
}

HRESULT SkArcCenterCmd::Restart() {
  SkPlace::Restart();
  phase_ = kPhaseCentre;
  sense_ = 1;
  centreFixRelation_ = startFixRelation_ = 0;
  ResetArc();
  return S_OK;
}

HRESULT SkArcCenterCmd::ShowStepPrompt() {
  if (!accepted_[0]) {
    stepIndex_ = 0;
    phase_ = kPhaseCentre;
  } else if (!accepted_[1]) {
    stepIndex_ = 1;
    phase_ = kPhaseStart;
  } else {
    stepIndex_ = 2;
    phase_ = sweepLocked_ ? kPhaseEndOfSweep : kPhaseEnd;
  }
  return ShowPhasePrompt();
}

HRESULT SkArcCenterCmd::ShowPhasePrompt() {
  if (!defaultPrompts_ && !promptsGiven_) return S_OK;
  if (strokeUnderWay_) return ShowPrompt(prompts_[4]);
  switch (phase_) {
    case kPhaseCentre:
      return ShowPrompt(prompts_[3]);
    case kPhaseStart:
      return ShowPrompt(prompts_[0]);
    case kPhaseEnd:
      return ShowPrompt(prompts_[2]);
    default:
      return ShowPrompt(prompts_[1]);
  }
}

int SkArcCenterCmd::IsComplete() { return fromStroke_ || accepted_[2]; }

int SkArcCenterCmd::IsGeometryValid() {
  if (fromStroke_) return 0;
  const int valid = (given_[0] && radiusLocked_ && sweepLocked_) || (given_[1] && sweepLocked_) || given_[2];
  if (!valid && element() != nullptr) {
    for (LONG* relation : {&centreFixRelation_, &startFixRelation_, &radiusRelation_, &sweepRelation_}) {
      helper_.RemoveRelation(relation);
    }
    helper_.SetDynamicElement(nullptr);
    ReleaseTemporaryElement();
  }
  return valid;
}

HRESULT SkArcCenterCmd::StartOnCircle(Point2d* start) const {
  const Point2d& centre = points_[0];
  if (!given_[1]) {
    // Radius and sweep keyed first: the arc starts on the +x side.
    *start = {centre.x + radius_, centre.y};
    return S_OK;
  }
  if (IsEqualPoint2d(points_[1], centre)) return E_INVALIDARG;
  *start = points_[1];
  if (radiusLocked_) *start = centre + radius_ * CreateUnitVector2d(points_[1] - centre);
  return S_OK;
}

HRESULT SkArcCenterCmd::ComputeGeometry() {
  if (TakeStrokeArc()) return S_OK;
  if (!given_[0]) return E_FAIL;
  if (!given_[1] && !(radiusLocked_ && sweepLocked_)) return E_FAIL;
  if (given_[1] && !given_[2] && !sweepLocked_) return E_FAIL;
  Point2d start{};
  const HRESULT result = StartOnCircle(&start);
  if (FAILED(result)) return result;
  if (given_[2] && IsEqualPoint2d(points_[2], start)) return E_INVALIDARG;
  return CentreArc(points_[0], start, points_[2], sweepLocked_ ? sweep_ : 0.0, sense_, &arc_);
}

HRESULT SkArcCenterCmd::CreateElement() {
  helper_.Reset();
  ResetDisplay();
  ReleaseTemporaryElement();
  if (stepIndex_ == 2 && !sweepLocked_) sense_ = CentreArcSense(points_[0], points_[1], points_[2]);
  HRESULT result = ComputeGeometry();
  if (result == E_INVALIDARG) return S_OK;
  if (FAILED(result)) return result;
  result = HoldNewElement(HCreateArc2d, &arc_, &arcInterface_);
  if (FAILED(result)) return result;
  if (fromStroke_) return RelateStrokeArc();
  helper_.SetDynamicElement(element());
  collectors_[0].BindOperand(element(), 0);
  if (FAILED(collectors_[1].BindOperand(element(), 1))) collectors_[1].Clear();
  return S_OK;
}

// The engine holds what is already fixed and what was typed.
HRESULT SkArcCenterCmd::SyncEngineRelations() {
  if (element() == nullptr) return S_OK;
  HRESULT result = S_OK;
  if (accepted_[0] && stepIndex_ != 0 && centreFixRelation_ == 0) {
    result = helper_.AddRelationOn(kRelationFix, element(), 0, &centreFixRelation_);
  }
  if (SUCCEEDED(result) && accepted_[1] && stepIndex_ != 1 && !sweepLocked_ && !radiusLocked_ && startFixRelation_ == 0) {
    result = helper_.AddRelationOn(kRelationFix, element(), 1, &startFixRelation_);
  } else if (SUCCEEDED(result) && (sweepLocked_ || radiusLocked_)) {
    helper_.RemoveRelation(&startFixRelation_);
  }
  if (SUCCEEDED(result) && radiusLocked_ && radiusRelation_ == 0) {
    result = helper_.AddValueRelationOn(kRelationRadius, element(), -1, radius_, &radiusRelation_);
  } else if (!radiusLocked_) {
    helper_.RemoveRelation(&radiusRelation_);
  }
  if (SUCCEEDED(result) && sweepLocked_ && sweepRelation_ == 0) {
    result = helper_.AddValueRelationOn(kRelationSweep, element(), -1, sweep_, &sweepRelation_);
  } else if (!sweepLocked_) {
    helper_.RemoveRelation(&sweepRelation_);
  }
  return result;
}

HRESULT SkArcCenterCmd::UpdateElement() {
  if (fromStroke_) return S_OK;
  HRESULT result = SyncEngineRelations();
  if (FAILED(result)) return result;
  if (given_[stepIndex_]) {
    result = helper_.UpdateAtPoint(view_, document_, &points_[stepIndex_], &collectors_[stepIndex_],
                                   phase_ == kPhaseEndOfSweep ? kPhaseEnd : phase_);
    if (FAILED(result)) return result;
  }
  if (phase_ == kPhaseStart) {
    LONG first = 0, second = 0;
    collectors_[1].GetTypeCodes(&first, &second);
    if (first == kRelationNone && second == kRelationNone) {
      points_[1] = SnapStartToCentreAxes(points_[0], points_[1], intentZone_);
    }
  }
  // The points give the whole arc: it takes them exactly, not as near as
  // the engine's solve comes.
  if (arcInterface_ == nullptr || ComputeGeometry() != S_OK) return S_OK;
  return arcInterface_->SetCurve(&arc_);
}

// The sense follows the pointer: always with a keyed sweep, else only
// while the arc is short and the pointer on the start's side of the centre.
void SkArcCenterCmd::FollowPointerSense() {
  if (stepIndex_ != 2 || element() == nullptr) return;
  Point2d start{};
  if (FAILED(StartOnCircle(&start)) || IsEqualPoint2d(points_[2], points_[0])) return;
  const bool decide = sweepLocked_ || (GetSweepAngleArc2d(&arc_) < std::numbers::pi / 2 &&
                                       PointerOnStartSide(points_[0], start, points_[2]));
  if (decide) sense_ = CentreArcSense(points_[0], start, points_[2]);
}

void SkArcCenterCmd::OnMouseMove(UINT flags, POINT point) {
  if (lastPointer_.Repeats(flags, point)) return;
  points_[stepIndex_] = PointerInWorld(viewGraphics_, point);
  helper_.LocateAt(view_, point.x, point.y, 1);
  if (CaptureStrokeMove(flags, point)) return;
  given_[stepIndex_] = 1;
  FollowPointerSense();
  ProcessStep();
}

// A start or end on the centre, or an end on the start, beeps and is not taken.
void SkArcCenterCmd::TakeClick(Point2d world) {
  points_[stepIndex_] = world;
  given_[stepIndex_] = accepted_[stepIndex_] = 1;
  Point2d start{};
  const bool onCentre = stepIndex_ >= 1 && IsEqualPoint2d(world, points_[0]);
  const bool onStart = stepIndex_ == 2 && SUCCEEDED(StartOnCircle(&start)) && IsEqualPoint2d(world, start);
  if (onCentre || onStart) {
    MessageBeep(0xFFFFFFFF);
    accepted_[stepIndex_] = given_[stepIndex_] = 0;
  }
}

// The point the inference and the snap to the centre's axes chose is the
// one taken, as the preview showed it.
void SkArcCenterCmd::OnLButtonUp(UINT flags, POINT point) {
  if (commandRibbon_ != nullptr) commandRibbon_->FocusCurrentField();
  helper_.EraseIndicators();
  if (strokeUnderWay_ && PlaceArcStroke(flags)) return;
  const int step = stepIndex_;
  TakeClick(PointerInWorld(viewGraphics_, point));
  if (!accepted_[step]) return;
  helper_.LocateAt(view_, point.x, point.y, 0);
  UpdateElement();
  ProcessStep();
}

// A relationship the host refuses does not undo the arc: it stays placed,
// the command starts the next one, and the refusal is answered.
HRESULT SkArcCenterCmd::FinishElement() {
  HRESULT result = S_OK;
  if (attach_) {
    result = SetOwnerToDocument(element());
    helper_.RemoveRelation(&centreFixRelation_);
    helper_.RemoveRelation(&startFixRelation_);
    // A stroke's arc has its relationships from the stroke already.
    for (int i = 0; SUCCEEDED(result) && !fromStroke_ && i < 2; ++i) result = collectors_[i].Commit(view_, 0);
    if (SUCCEEDED(result) && !fromStroke_) result = collectors_[2].CommitWithOperand(view_, element(), 2, 0);
    if (SUCCEEDED(result) && autoDimension_) result = DimensionKeyedValues();
  }
  return EndFinishedArc(result);
}

HRESULT SkArcCenterCmd::ResetDisplay() {
  centreFixRelation_ = startFixRelation_ = 0;
  return ResetArcDisplay();
}

// Before the arc exists the radius is the centre's distance to the start.
bool SkArcCenterCmd::RadiusBeforeArc(double* radius) const {
  if (!given_[1]) return false;
  *radius = GetDistancePoint2d(points_[0], points_[1]);
  return true;
}

// The arc with its two radius lines, or the radius line to the pointer.
HRESULT SkArcCenterCmd::DrawConstructionGraphics() {
  DisplayGeometry records[3];
  char types[3] = {kCurveKindLine, kCurveKindLine, kCurveKindLine};
  int colourKinds[3] = {1, 1, 1};
  int weightKinds[3] = {0, 0, 0};
  COLORREF colours[3] = {handleColor_, handleColor_, handleColor_};
  int count = 0;
  if (element() != nullptr) {
    records[0].arc = arc_;
    types[0] = kCurveKindArc;
    colourKinds[0] = 0;
    weightKinds[0] = 1;
    colours[0] = highlightColor_;
    count = 1;
    Point2d ends[2];
    GetArc2dEndPoints(&arc_, &ends[0], &ends[1]);
    for (const Point2d& end : ends) {
      if (CreateLine2dFromPoints(&records[count].line, arc_.center, end) == kCurveOk) ++count;
    }
  } else if (given_[0] && !sweepLocked_ && (stepIndex_ == 1 || radiusLocked_)) {
    const Point2d towards = stepIndex_ == 1 ? points_[1] : Point2d{points_[0].x + 1.0, points_[0].y};
    const int error = radiusLocked_ ? CreateLine2dAtAngle(&records[0].line, points_[0], towards, radius_)
                                    : CreateLine2dFromPoints(&records[0].line, points_[0], towards);
    if (error == kCurveOk) count = 1;
  }
  if (count == 0) {
    ClearConstructionGraphics();
    return S_OK;
  }
  return construction_.SetGeometries(view_, 1, records, types, count, colourKinds, weightKinds, colours);
}
