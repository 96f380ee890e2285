// The rotate command: selection, centre, start direction, then the target
// direction (or, with a keyed rotation angle, the side) that applies it.
#include "transform/rotate_command.h"

#include <cmath>
#include <numbers>

#include "framework/command/catalogue_factory.h"
#include "framework/locate/view_conversions.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/control/unit_combo_box.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/units/conversion.h"
#include "host/units/unit_table.h"

// Runs the turn as a state machine on step_: 0 selects, 1 takes the centre, 2 the start direction,
// 3 the target direction and 4 the side for a keyed turn. The mouse handlers make a world point of
// the pixel and TakePoint turns it into center_, referenceAngle_, targetAngle_ and sweep_; ribbon
// entries write the same angles. NextStep chooses the following step, BuildStepTransform reads the
// angles, and Apply either starts over or, when copying, sets up the next turn from the last
// target.
IMPLEMENT_DYNCREATE(SkRotateCmd, ManipulateTarget)

BEGIN_MESSAGE_MAP(SkRotateCmd, ManipulateTarget)
  MapMouse<&SkRotateCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkRotateCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkRotateCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkRotateCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkRotateCmd, RUNTIME_CLASS(SkRotateCmd)};

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr int kMarkPixels = 10;
constexpr double kStepPresetDegrees[] = {15.0, 30.0, 45.0, 60.0, 90.0};

// Counter-clockwise from the x axis, in (-pi, pi].
double AngleOf(Vector2d v) { return GetAngleBetweenVectors2d({1.0, 0.0}, v); }
// Shifts a negative angle by one turn for display, so -90 degrees shows as 270; it expects input
// no lower than minus one turn.
double InFullTurn(double angle) { return angle < 0.0 ? angle + kTwoPi : angle; }
// A turn is shown as at most half a turn: 270 degrees one way is 90 the other.
double ShownSweep(double sweep) {
  const double size = std::abs(sweep);
  return size > kPi ? kTwoPi - size : size;
}

}  // namespace

SkRotateCmd::SkRotateCmd()
    : ManipulateTarget({kRotateKind, 6034, {kRotationField, kPositionField, kStepField},
                        {12407, 12406, 12405, 12404, 12403}}) {
  helper_.SetAltInference(1);
}

// The step angle is cleared here and not in ResetRotate, so a keyed step survives restarts and
// applied turns. pointerKnown_ is likewise left alone by ResetRotate, which keeps the last centre
// usable.
void SkRotateCmd::InitializeSteps() {
  stepAngle_ = 0.0;
  ResetRotate();
  pointerKnown_ = 0;
}

void SkRotateCmd::EnableAngleFields(bool enable) {
  for (int id : {kRotationField, kPositionField}) {
    if (HWND field = commandRibbon_->GetDlgItem(id)) EnableWindow(field, enable ? TRUE : FALSE);
  }
}

void SkRotateCmd::ListStepPresets() {
  auto* combo = dynamic_cast<ZUnitComboBox*>(commandRibbon_->GetControl(kStepField));
  if (combo == nullptr) return;
  // ResetRotate runs this each time, so the old entries go first or the presets would pile up.
  SendMessage(combo->GetSafeHwnd(), CB_RESETCONTENT, 0, 0);
  for (double degrees : kStepPresetDegrees) {
    const auto angle = units::ToDatabase(*units::FindUnit(units::kDegree), units::kAngle, degrees);
    if (angle) combo->AddListedValue(*angle);
  }
}

void SkRotateCmd::ResetRotate() {
  ResetToSelection();
  stepActive_ = positionKeyed_ = sweepKeyed_ = 0;
  sweep_ = targetAngle_ = referenceAngle_ = 0.0;
  ReleaseConstructionLine();
  if (commandRibbon_ == nullptr) return;
  EnableAngleFields(false);
  ListStepPresets();
  commandRibbon_->SetFieldValueAndEntered(kRotationField, sweep_, sweepKeyed_, 0);
  commandRibbon_->SetFieldValueAndEntered(kPositionField, targetAngle_, positionKeyed_, 0);
  commandRibbon_->SetFieldValueAndEntered(kStepField, stepAngle_, stepActive_, 1);
}

int SkRotateCmd::IsPreviewReady() {
  if (step_ == 3 || step_ == 4) return 1;
  copiesDisplay_.RemoveAllElements(1);
  return 0;
}

// The turn is targetAngle_ minus referenceAngle_; sweep_ plays no part here, so changing sweep_
// alone does not alter the matrix. The sign stays in the matrix while transformAngle_ holds the
// size. Until a pointer position is known there is no centre to turn about.
HRESULT SkRotateCmd::BuildStepTransform(Matrix2d* step) {
  const double angle = targetAngle_ - referenceAngle_;
  transformAngle_ = std::abs(angle);
  *step = pointerKnown_ ? CreateRotationAboutPointMatrix2d(angle, center_) : CreateRotationMatrix2d(angle);
  return S_OK;
}

HRESULT SkRotateCmd::NextStep() {
  switch (step_) {
    case 0:
      if (haveSelection_) step_ = 1;
      return S_OK;
    case 1:
      step_ = positionKeyed_ ? 3 : 2;
      positionKeyed_ = 0;
      EnableAngleFields(true);
      commandRibbon_->FocusField(kRotationField);
      return S_OK;
    case 2:
      // A rotation keyed while the start direction was still open leaves only the side to choose,
      // hence step 4.
      step_ = sweepKeyed_ ? 4 : 3;
      return S_OK;
    case 3:
      return S_OK;
    case 4:
      ClearInference();
      return S_OK;
    default:
      return E_FAIL;
  }
}

int SkRotateCmd::WantsExtraDynamics() { return step_ >= 2 && step_ <= 4 ? 1 : 0; }

HRESULT SkRotateCmd::FollowWithConstructionLine(const Line2d& line, Point2d end) {
  HRESULT result = ShowConstructionLine(line);
  if (SUCCEEDED(result) && !IsEqualPoint2d(end, center_)) result = constructionLine_->SetEndPoint(end.x, end.y);
  return result;
}

// A cross and a small circle on the centre, the start direction across the
// view and, once the turn is under way, the target direction.
HRESULT SkRotateCmd::DrawExtraDynamics() {
  if (!pointerKnown_) return S_OK;
  double h = 0.0;
  ConvertPixelsToWorld(viewGraphics_, kMarkPixels, &h);
  DisplayGeometry records[5]{};
  char types[5] = {kCurveKindLine, kCurveKindLine, kCurveKindEllipse, kCurveKindLine, kCurveKindLine};
  const int colourKinds[5] = {0, 0, 0, 1, 1};
  const int weightKinds[5] = {0, 0, 0, 0, 0};
  const COLORREF colours[5] = {handleColor_, handleColor_, handleColor_, handleColor_, handleColor_};
  const Point2d c = center_;
  if (CreateLine2dFromPoints(&records[0].line, {c.x - h, c.y}, {c.x + h, c.y}) != kCurveOk ||
      CreateLine2dFromPoints(&records[1].line, {c.x, c.y - h}, {c.x, c.y + h}) != kCurveOk ||
      CreateEllipse2dFromCenterPoints(&records[2].ellipse, c, {c.x + h / 2, c.y}, {c.x, c.y + h / 2}) != kCurveOk) {
    return E_FAIL;
  }
  int count = 3;
  const double length = ViewSpanLength();
  if (step_ != 1) {
    if (CreateLine2dFromPointAngle(&records[3].line, c, referenceAngle_, length) != kCurveOk) return E_FAIL;
    count = 4;
  }
  // A turn keyed during step 2 already makes sweep_ non-zero, but the start direction is still
  // moving, so the target line waits for step 3 or 4.
  if (sweep_ != 0.0 && step_ != 2 && count == 4) {
    if (CreateLine2dFromPointAngle(&records[4].line, c, referenceAngle_ + sweep_, length) != kCurveOk) return E_FAIL;
    count = 5;
  }
  if (count > 3) {
    const HRESULT followed = count == 4 ? FollowWithConstructionLine(records[3].line, startPoint_)
                                        : FollowWithConstructionLine(records[4].line, targetPoint_);
    if (FAILED(followed)) return followed;
  }
  return dynamicsDisplay_.SetGeometries(view_, 1, records, types, count, colourKinds, weightKinds, colours);
}

void SkRotateCmd::ShowAngles(bool targetAtZero) {
  commandRibbon_->SetFieldValue(kRotationField, ShownSweep(sweep_), 0);
  // The flag matters only for a target of exactly 0: TakeSide shows it as a full turn, TakeTarget
  // as 0. A target of -90 degrees shows as 270 either way.
  const double shownTarget = targetAtZero && targetAngle_ <= 0.0 ? targetAngle_ + kTwoPi : InFullTurn(targetAngle_);
  commandRibbon_->SetFieldValue(kPositionField, shownTarget, 0);
}

void SkRotateCmd::TakeReference() {
  referenceAngle_ = AngleOf(startPoint_ - center_);
  commandRibbon_->SetFieldValue(kPositionField, InFullTurn(referenceAngle_), 0);
}

// Angles measured from points lie in (-pi, pi], so the raw difference can pass half a turn: from
// 170 to -170 degrees sweep_ is -340, the same rotation as +20, and ShownSweep displays 20.
void SkRotateCmd::TakeTarget() {
  targetAngle_ = AngleOf(targetPoint_ - center_);
  sweep_ = targetAngle_ - referenceAngle_;
  ShowAngles(false);
}

// The keyed turn goes toward the side of the start direction the pointer is on.
void SkRotateCmd::TakeSide() {
  const double side = GetAngleBetweenVectors2d({std::cos(referenceAngle_), std::sin(referenceAngle_)},
                                               sidePoint_ - center_);
  // Only the sign follows the pointer, with a point on the start direction counting as positive.
  // With a start at 30 degrees and 45 keyed, a pointer on the clockwise side gives sweep_ -45 and
  // a target of -15, shown as 345.
  sweep_ = side >= 0.0 ? std::abs(sweep_) : -std::abs(sweep_);
  targetAngle_ = referenceAngle_ + sweep_;
  ShowAngles(true);
}

// Whole steps from the start direction, at the pointer's distance.
void SkRotateCmd::SnapTargetToStep() {
  if (!(std::abs(stepAngle_) > 0.0)) return;
  const double turned = GetAngleBetweenVectors2d(startPoint_ - center_, targetPoint_ - center_);
  const double reach = GetDistancePoint2d(center_, targetPoint_);
  // Rounds the size to the nearest whole step and restores the sign afterwards, so both directions
  // round alike. With a 15 degree step, 52 degrees gives floor(3.47 + 0.5) = 3 steps, so 45.
  const double steps = std::floor(std::abs(turned / stepAngle_) + 0.5);
  const double angle = std::abs(stepAngle_) * steps * (turned > 0.0 ? 1.0 : -1.0) + referenceAngle_;
  targetPoint_ = {center_.x + reach * std::cos(angle), center_.y + reach * std::sin(angle)};
}

Point2d SkRotateCmd::PointerPoint(POINT pixel) {
  Point2d point = WorldPoint(pixel);
  // Inference is off while a step angle is active, since a snapped point would compete with the
  // whole steps.
  if (step_ >= 1 && step_ <= 3 && !stepActive_) SnapPoint(pixel.x, pixel.y, &point, step_ == 1 ? 0 : 1);
  return point;
}

void SkRotateCmd::TakePoint(Point2d point, bool click) {
  switch (step_) {
    case 1:
      center_ = point;
      pointerKnown_ = 1;
      break;
    case 2:
      startPoint_ = targetPoint_ = point;
      TakeReference();
      break;
    case 3:
      targetPoint_ = point;
      stepActive_ = stepAngle_ != 0.0 ? 1 : 0;
      // SnapTargetToStep moves targetPoint_ itself, so it has to run before TakeTarget measures
      // the angle.
      if (stepActive_) {
        helper_.Reset();
        helper_.EraseIndicators();
        SnapTargetToStep();
      }
      TakeTarget();
      if (click) applyPending_ = 1;
      break;
    case 4:
      sidePoint_ = targetPoint_ = point;
      TakeSide();
      if (click) applyPending_ = 1;
      break;
    default:
      break;
  }
}

void SkRotateCmd::OnMouseMove(UINT flags, POINT point) {
  if (!TakePointerMove(flags, point)) return;
  if (step_ == 0) {
    center_ = WorldPoint(point);
    pointerKnown_ = 1;
  }
  if (!pointInputEnabled_) return;
  TakePoint(PointerPoint(point), false);
  UpdateDynamics();
}

void SkRotateCmd::OnLButtonUp(UINT flags, POINT point) {
  ManipulateTarget::OnLButtonUp(flags, point);
  if (!pointInputEnabled_) return;
  // The point is recorded under the current step before NextStepUnlessRefused can move on.
  if (step_ != 0) TakePoint(PointerPoint(point), true);
  NextStepUnlessRefused();
}

void SkRotateCmd::RestartSteps() { ResetRotate(); }

HRESULT SkRotateCmd::Apply() {
  const HRESULT result = ApplyTransform();
  if (FAILED(result) || !copyMode_) {
    ResetRotate();
    return result;
  }
  // Each further click turns another copy on from the last one.
  previewApplied_ = 0;
  startPoint_ = targetPoint_;
  applyPending_ = 0;
  // After a keyed angle targetPoint_ need not lie on the target direction, so the next start comes
  // from targetAngle_; otherwise it is measured from the point.
  if (sweepKeyed_ || positionKeyed_) {
    step_ = 3;
    sweepKeyed_ = positionKeyed_ = 0;
    referenceAngle_ = targetAngle_;
  } else {
    TakeReference();
  }
  sweep_ = 0.0;
  commandRibbon_->SetFieldValue(kRotationField, 0.0, 0);
  return UpdateDynamics();
}

LRESULT SkRotateCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  const double value = commandRibbon_->GetFieldValue(id);
  const bool turning = step_ >= 2 && step_ <= 4;
  if (id == kRotationField) {
    if (value != 0.0 && value != sweep_ && turning) {
      sweepKeyed_ = 1;
      positionKeyed_ = 0;
      // The sign of a keyed rotation is dropped, because TakeSide picks the direction from the
      // pointer: -45 is stored and shown as 45.
      sweep_ = std::abs(value);
      if (value < 0.0) commandRibbon_->SetFieldValue(id, sweep_, 0);
      targetAngle_ = sweep_ + referenceAngle_;
      if (step_ == 3) {
        step_ = 4;
        ClearInference();
      }
      ShowStepPrompt();
    }
  } else if (id == kPositionField) {
    if (value != referenceAngle_ && turning) {
      targetAngle_ = value;
      if (value < 0.0) commandRibbon_->SetFieldValue(id, value + kTwoPi, 0);
      positionKeyed_ = 1;
      // At step 2 the position gives the start direction, so a keyed rotation stays valid; later
      // it gives the target, which fixes the turn by itself and replaces that rotation.
      if (step_ != 2) sweepKeyed_ = 0;
      if (!sweepKeyed_) sweep_ = targetAngle_ - referenceAngle_;
      if (step_ == 2) {
        referenceAngle_ = value;
        if (sweepKeyed_) {
          step_ = 4;
          ClearInference();
        } else {
          step_ = 3;
          sweep_ = 0.0;
        }
        ShowStepPrompt();
      } else {
        // Nothing is left to point at: with the start at 30 degrees, a keyed 90 gives sweep_ 60
        // and asks for applying at once.
        applyPending_ = 1;
        sweep_ = targetAngle_ - referenceAngle_;
      }
    }
  } else if (id == kStepField) {
    // Only stored here; the next pointer move in step 3 rounds with it.
    stepAngle_ = value;
    return 0;
  } else {
    return 0;
  }
  UpdateDynamics();
  ShowStepPrompt();
  return 0;
}

LRESULT SkRotateCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  if (id == kRotationField) {
    sweepKeyed_ = 0;
    sweep_ = 0.0;
    commandRibbon_->SetFieldValueAndEntered(id, 0.0, 0, 1);
    // Step 4 only chooses the side of a keyed turn, so without one the target direction is asked
    // for again.
    if (step_ == 4) {
      step_ = 3;
      ShowStepPrompt();
    }
  } else if (id == kPositionField) {
    positionKeyed_ = 0;
    targetAngle_ = 0.0;
    commandRibbon_->SetFieldValueAndEntered(id, 0.0, 0, 0);
  } else if (id == kStepField) {
    stepAngle_ = 0.0;
    commandRibbon_->SetFieldValueAndEntered(id, 0.0, stepActive_, 0);
  } else {
    return 0;
  }
  UpdateDynamics();
  return 0;
}
