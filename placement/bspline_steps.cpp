// The B-spline command's steps: the clicked points and the moving one, the
// curve rebuilt through all of them, the element made from it, and the
// stroke that may replace the clicks.
#include "placement/bspline_command.h"

#include "framework/create/create_elements.h"
#include "framework/locate/view_conversions.h"
#include "framework/strokes/recognized_curve.h"
#include "host/curves2d/bspline_fit.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/inference/iz_inference_engine.h"
#include "host/inference/relationship_classes.h"
#include "platform/win32/messages.h"

BEGIN_MESSAGE_MAP(SkBspCurveCmd, PlacementCommand)
  MapMouse<&SkBspCurveCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkBspCurveCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkBspCurveCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkBspCurveCmd::OnRButtonUp>(WM_RBUTTONUP),
  MapCommand<&SkBspCurveCmd::OnOpenCurve>(SkBspCurveCmd::kOpenButton),
  MapCommand<&SkBspCurveCmd::OnClosedCurve>(SkBspCurveCmd::kClosedButton),
END_MESSAGE_MAP()

int SkBspCurveCmd::IsComplete() { return finished_ || strokeMode_; }

bool SkBspCurveCmd::LeavesAlongContinuation(UnitVector2d* tangent) const {
  if (!assist_.IsEngaged() || assist_.direction() == SkDragAssist::kUndecided || points_.placedCount() == 0) {
    return false;
  }
  Point2d anchor{}, towards{};
  assist_.GetTangentLine(&anchor, &towards);
  int degenerate = 0;
  UnitVector2d direction = CreateUnitVector2d(towards - anchor, &degenerate);
  if (degenerate) return false;
  if (assist_.direction() == SkDragAssist::kPerpendicular) direction = {-direction.y, direction.x};
  const Point2d start = points_.placed(0);
  *tangent = LeavingDirection(direction, start, points_.placedCount() > 1 ? points_.placed(1) : points_.moving());
  return true;
}

// Until the drag decides between tangent and perpendicular, a curve leaving
// an element has no first span to show.
int SkBspCurveCmd::IsGeometryValid() {
  const bool undecided = assist_.IsEngaged() && assist_.direction() == SkDragAssist::kUndecided;
  const int valid = !strokeMode_ && !undecided && points_.InUse(!finished_).size() > 1;
  if (!valid && element() != nullptr && !strokeMode_) ForgetUnfinishedElement();
  return valid;
}

// A recognised stroke's curve is copied: the capture keeps its own. A closed
// curve is rebuilt through the stroke curve's poles back to its first.
HRESULT SkBspCurveCmd::ComputeGeometry() {
  FreeCurve();
  if (!strokeMode_) {
    UnitVector2d tangent{};
    const bool continues = LeavesAlongContinuation(&tangent);
    return BuildPlacedBspline(points_.InUse(!finished_), closed_, continues ? &tangent : nullptr, &curve_);
  }
  const auto* recognised = static_cast<const BspCurve2d*>(strokeCurve_.curve);
  if (!closed_) return CopyBspCurve2dData(recognised, &curve_) == kCurveOk ? S_OK : E_FAIL;
  return BuildPlacedBspline(std::vector<Point2d>(recognised->poles, recognised->poles + recognised->poleCount), 1, nullptr,
                            &curve_);
}

HRESULT SkBspCurveCmd::CreateElement() {
  helper_.Reset();
  ReleaseTemporaryElement();
  HRESULT result = ComputeGeometry();
  if (FAILED(result)) return result;
  // Told once: the step stops with the failure until the curve starts again.
  result = HoldNewElementOrReport(HCreateBspCurve2d, &curve_, &curveInterface_,
                                  "HCreateBspCurve2d Function Failed on Create Bspline", &creationFailed_);
  if (FAILED(result)) return result;
  if (strokeMode_) {
    return strokeCapture_.ApplyRelationships(element(), nullptr, strokeCurve_.kind, document_, view_, &helper_);
  }
  helper_.SetDynamicElement(element());
  collectors_[0].BindOperandOrDrop(element(), 0);
  if (!assist_.IsEngaged()) return S_OK;
  result = assist_.AddEngineRelations(&helper_, element());
  LONG startFix = 0;
  if (SUCCEEDED(result)) result = helper_.AddRelationOn(kRelationFix, element(), 0, &startFix);
  return result;
}

// The inference snaps the moving point without moving the curve's poles:
// the curve is rebuilt through the points, exactly.
HRESULT SkBspCurveCmd::UpdateElement() {
  if (strokeMode_ || strokeUnderWay_) return S_OK;
  Point2d moving = points_.moving();
  HRESULT result = helper_.UpdateAtPoint(view_, document_, &moving, &collectors_[points_.placedCount() == 0 ? 0 : 1], -1);
  if (FAILED(result)) return result;
  if (!finished_) points_.Follow(moving);
  if (curveInterface_ == nullptr) return S_OK;
  result = ComputeGeometry();
  if (FAILED(result)) return result;
  return curveInterface_->SetCurve(&curve_);
}

HRESULT SkBspCurveCmd::GetDynamicPoint(LONG, Point3d* point, LONG* flags) {
  *point = SetPoint3dFromPoint2d(points_.moving());
  *flags = kCommandDrivenPoint;
  return S_OK;
}

HRESULT SkBspCurveCmd::SetDynamicPoint(LONG, const Point3d* point) {
  points_.Follow({point->x, point->y});
  return S_OK;
}

void SkBspCurveCmd::OnMouseMove(UINT flags, POINT point) {
  if (lastPointer_.Repeats(flags, point)) return;
  const Point2d world = PointerInWorld(viewGraphics_, point);
  helper_.LocateAt(view_, point.x, point.y, 1);
  if (CaptureStrokeMove(flags, point)) return;
  points_.Follow(world);
  if (assist_.IsEngaged() && points_.placedCount() == 1) {
    assist_.OnMouseMove(&helper_, world.x, world.y, element(), intentZone_);
    if (element() != nullptr && assist_.direction() == SkDragAssist::kUndecided) {
      helper_.Reset();
      collectors_[1].Clear();
      ReleaseTemporaryElement();
    }
  }
  ProcessStep();
}

// A driver's connection: the curve starts on the previous element's key
// point, at the point given, and may leave it along or across it. The
// command takes no points from a driver, so the connection's point is the
// first one; a curve already started keeps its own.
HRESULT SkBspCurveCmd::SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) {
  if (points_.placedCount() > 0) return S_OK;
  collectors_[0].Clear();
  const Point2d start{x, y};
  const HRESULT result = collectors_[0].CreateRelationshipAtPoint(
      host::InferredClassId(host::InferenceClass::kKeyPoint), start, previous, keyPoint);
  if (FAILED(result)) return result;
  points_.Place(start);
  return assist_.Begin(&collectors_[0], start);
}

// The press of the first point may start a free-hand stroke, from where the
// inference snapped it.
void SkBspCurveCmd::OnLButtonDown(UINT flags, POINT point) {
  helper_.EraseIndicators();
  if (points_.placedCount() > 0) return;
  pressPoint_ = PointerInWorld(viewGraphics_, point);
  helper_.UpdateAtPoint(view_, document_, &pressPoint_, &collectors_[0], -1);
  ConvertWorldToView(viewGraphics_, &pressPoint_, &pressPixel_);
  if (!strokeInput_) return;
  if (SUCCEEDED(strokeCapture_.OnButtonDown(static_cast<int>(flags), pressPixel_.x, pressPixel_.y, view_, document_))) {
    strokeUnderWay_ = 1;
    ShowStepPrompt();
  }
}

// A stroke recognised as a curve is placed at once; otherwise the release
// is a click that places a point.
void SkBspCurveCmd::OnLButtonUp(UINT flags, POINT point) {
  helper_.EraseIndicators();
  const bool first = points_.placedCount() == 0;
  if (strokeUnderWay_) {
    // A closed curve is recognised from the press, where it returns to.
    const POINT at = closed_ ? POINT{pressPixel_.x, pressPixel_.y} : point;
    const bool handled = PlaceStroke(flags, at, kStrokeBspline, 1, &strokeMode_, 1);
    ShowStepPrompt();
    if (handled) return;
  }
  Point2d world = first ? pressPoint_ : PointerInWorld(viewGraphics_, point);
  if (!first) helper_.UpdateAtPoint(view_, document_, &world, &collectors_[1], -1);
  helper_.LocateAt(view_, point.x, point.y, 0);
  if (points_.Place(world) && first) assist_.Begin(&collectors_[0], world);
  ProcessStep();
}

// The right button ends a curve of enough points and drops a shorter one.
LRESULT SkBspCurveCmd::OnRButtonUp(WPARAM, LPARAM) {
  if (points_.CanFinish(kPlacedBsplineOrder)) {
    finished_ = 1;
    ProcessStep();
  }
  ReleaseTemporaryElement();
  ResetDisplay();
  Restart();
  return 0;
}
