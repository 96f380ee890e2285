// The circular pattern: reference point, centre, then the sweep keyed or
// clicked; each position on the circle takes a moved copy, and rings repeat
// every position (the source's too) along its radius.
#include "transform/cir_matrix_command.h"

#include <cmath>
#include <numbers>

#include "framework/command/catalogue_factory.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/vecmath/tolerance.h"
#include "platform/win32/messages.h"

// Moving the pointer stores the point of the current step and a click only moves on to the next
// step, so each point is already known when its click arrives. A sweep keyed in the ribbon jumps
// to the last step and works out the sweep's end from the angle; a clicked one works out the angle
// from the end. Either way CreateCopies reads the same points, sweep and counts, and UpdateGuides
// draws the figure that belongs to the step. Changes of sweep, count or spacing go through Remake,
// and the pattern stays empty until all three points are known.
IMPLEMENT_DYNCREATE(CirMatrixCmd, SkMatrix)

BEGIN_MESSAGE_MAP(CirMatrixCmd, SkMatrix)
  MapMouse<&CirMatrixCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&CirMatrixCmd::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&CirMatrixCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&CirMatrixCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapNotification<&CirMatrixCmd::OnCopyCountChange>(EN_CHANGE, CirMatrixCmd::kCopyCountField),
  MapNotification<&CirMatrixCmd::OnRingCountChange>(EN_CHANGE, CirMatrixCmd::kRingCountField),
  MapNotification<&CirMatrixCmd::OnCopyCountLeft>(EN_KILLFOCUS, CirMatrixCmd::kCopyCountField),
  MapNotification<&CirMatrixCmd::OnRingCountLeft>(EN_KILLFOCUS, CirMatrixCmd::kRingCountField),
  MapCommand<&CirMatrixCmd::OnFieldReturn>(IDOK),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_CirMatrixCmd, RUNTIME_CLASS(CirMatrixCmd)};

constexpr UINT kRibbonTemplate = 6064;
constexpr int kNoSelectionText = 12232;
// The prompts of steps 0, 1 and 2 first, then three the command does not show.
constexpr int kPromptIds[6] = {12228, 12226, 12231, 12227, 12229, 12230};
constexpr double kFullTurn = 2 * std::numbers::pi;
// A sweep this close to a full turn is one: a keyed 360 degrees arrives
// through a unit conversion.
constexpr double kFullTurnTolerance = 1e-9;

}  // namespace

// A virtual call in a constructor reaches this class's own LoadDefaults, not one of a class
// derived from it.
CirMatrixCmd::CirMatrixCmd() { LoadDefaults(); }

HRESULT CirMatrixCmd::LoadDefaults() {
  SkMatrix::LoadDefaults();
  // Comes after the base's defaults, so this command's text is the one left in slot 3.
  LoadStrings(1, &kNoSelectionText, &baseTexts_[3]);
  LoadStrings(6, kPromptIds, prompts_);
  referenceKnown_ = centerKnown_ = sweepEndKnown_ = 0;
  sweepAngle_ = 0.0;
  // Counts include the source, so 1 and 1 mean no copies and CreateCopies returns at once.
  copyCount_ = ringCount_ = 1;
  sweepMode_ = 0;
  ringMode_ = kNoRings;
  step_ = kReferenceStep;
  return S_OK;
}

HRESULT CirMatrixCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = SkMatrix::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  step_ = kReferenceStep;
  return ShowStepPrompt();
}

HRESULT CirMatrixCmd::CreateRibbon() {
  HINSTANCE resources = nullptr;
  GetResourceInstance(&resources);
  commandRibbon_ = new ZRibbon(document_, this, kRibbonTemplate, resources, nullptr);
  // The constructor cannot return an error, so a missing window is how a failed ribbon shows.
  if (commandRibbon_->GetSafeHwnd() == nullptr) return E_FAIL;
  for (int field : {kOptionsButton, kSweepField, kCopyCountField, kRingCountField, kRingSpacingField}) {
    commandRibbon_->AddField(field);
  }
  return S_OK;
}

HRESULT CirMatrixCmd::SetDefaultsFromRange() {
  if (commandRibbon_ == nullptr) return E_FAIL;
  // Rings start one range width apart until a spacing is keyed.
  ringSpacing_ = rangeWidth_;
  commandRibbon_->SetFieldValue(kSweepField, sweepAngle_, 0);
  ShowCount(kCopyCountField, copyCount_);
  ShowCount(kRingCountField, ringCount_);
  commandRibbon_->SetFieldValue(kRingSpacingField, ringSpacing_, 0);
  commandRibbon_->FocusCurrentField();
  return S_OK;
}

// The test is one-sided: sweeps beyond a full turn pass as well as those just short of it.
bool CirMatrixCmd::IsFullTurn() const { return sweepAngle_ >= kFullTurn - kFullTurnTolerance; }

// Having nothing to copy, or a point not known yet, is success with no copies. The counts are at
// least 1, since TakeCount refuses 0.
HRESULT CirMatrixCmd::CreateCopies() {
  if ((copyCount_ < 2 && ringCount_ < 2) || sweepAngle_ <= 0.0) return S_OK;
  if (!referenceKnown_ || !centerKnown_ || !sweepEndKnown_) return S_OK;
  // A centre on either point leaves no radius to take a direction from.
  if (IsEqualPoint2d(circleCenter_, referencePoint_) || IsEqualPoint2d(circleCenter_, sweepEndPoint_)) return S_OK;
  // Over a full turn the last position would stand on the first; over a
  // part of one, the first and last positions are its two ends.
  const double angleStep = copyCount_ == 1 || IsFullTurn() ? sweepAngle_ / copyCount_ : sweepAngle_ / (copyCount_ - 1);
  // Multiplies the distance along the radius, which points away from the centre, so -1 brings the
  // rings inwards.
  const double sign = ringMode_ == kRingsInward ? -1.0 : 1.0;
  Line2d radius{};
  if (CreateLine2dFromPoints(&radius, circleCenter_, referencePoint_) != kCurveOk) return E_FAIL;
  const double length = GetLengthLine2d(&radius);
  const double startAngle = GetAngleLine2d(&radius);
  // Four positions over 90 degrees step by 90 / 3 = 30 and stand at 0, 30, 60 and 90; over 360
  // they step by 360 / 4 = 90 and stand at 0, 90, 180 and 270. A single position divides by 1,
  // never by 1 - 1.
  for (unsigned k = 0; k < copyCount_; ++k) {
    const double angle = startAngle + k * angleStep;
    Line2d spoke{};
    if (CreateLine2dFromPointAngle(&spoke, circleCenter_, angle, length) != kCurveOk) return E_FAIL;
    Point2d position{};
    GetLine2dEndPoint(&spoke, &position);
    const Vector2d offset = position - referencePoint_;
    // Position 0 is the source itself and gets no copy, but its rings are still made below.
    if (k > 0) {
      if (const HRESULT result = CreateCopyAt(offset.x, offset.y); FAILED(result)) return result;
    }
    if (ringCount_ < 2 || ringMode_ == kNoRings) continue;
    for (unsigned ring = 1; ring < ringCount_; ++ring) {
      // Ring 0 is the circle itself. With a spacing of 10, ring 2 inwards gives -20, a shift of 20
      // from this position towards the centre.
      const double out = ring * ringSpacing_ * sign;
      const HRESULT result = CreateCopyAt(offset.x + out * std::cos(angle), offset.y + out * std::sin(angle));
      if (FAILED(result)) return result;
    }
  }
  return S_OK;
}

HRESULT CirMatrixCmd::UpdateGuides() {
  std::vector<Guide> guides;
  if (step_ == kReferenceStep) return SetGuides(guides);
  // Leaving here also skips the write to the sweep field below, so a keyed value is not
  // overwritten.
  if (step_ == kDoneStep) return S_OK;  // the last sweep stays shown
  if (IsEqualPoint2d(circleCenter_, referencePoint_)) return SetGuides(guides);
  const Vector2d radius = referencePoint_ - circleCenter_;
  Guide circle{{}, kCurveKindEllipse};
  // The second axis point is the radius turned a quarter turn: {3, 4} gives {-4, 3}, also 5 long,
  // so the ellipse is a circle.
  const auto makeCircle = [&]() {
    return CreateEllipse2dFromCenterPoints(&circle.geometry.ellipse, circleCenter_, referencePoint_,
                                           circleCenter_ + Vector2d{-radius.y, radius.x}) == kCurveOk;
  };
  if (step_ == kCenterStep) {
    Guide line{{}, kCurveKindLine};
    if (CreateLine2dFromPoints(&line.geometry.line, circleCenter_, referencePoint_) != kCurveOk || !makeCircle()) {
      return E_FAIL;
    }
    guides = {line, circle};
  } else if (IsEqualPoint2d(sweepEndPoint_, referencePoint_) || IsEqualPoint2d(sweepEndPoint_, circleCenter_)) {
    // An end on the reference point is a full turn, and one on the centre has no direction;
    // neither gives an arc to draw.
    if (!makeCircle()) return E_FAIL;
    guides = {circle};
  } else {
    Guide arc{{}, kCurveKindArc};
    // Built from the same three points as in TakeSweepFromPoints, so the arc shown is the sweep
    // the copies use.
    if (CreateArc2dFromCenter(&arc.geometry.arc, circleCenter_, referencePoint_, sweepEndPoint_) != kCurveOk) {
      return E_FAIL;
    }
    guides = {arc};
  }
  commandRibbon_->SetFieldValue(kSweepField, sweepAngle_, 0);
  return SetGuides(guides);
}

void CirMatrixCmd::TakeSweepFromPoints() {
  if (IsEqualPoint2d(sweepEndPoint_, referencePoint_)) {
    sweepAngle_ = kFullTurn;
    return;
  }
  Arc2d arc{};
  // When no arc can be made, the sweep keeps its last value.
  if (CreateArc2dFromCenter(&arc, circleCenter_, referencePoint_, sweepEndPoint_) == kCurveOk) {
    sweepAngle_ = GetSweepAngleArc2d(&arc);
  }
}

void CirMatrixCmd::OnMouseMove(UINT, POINT point) {
  if (step_ == kDoneStep) return;
  // Windows can send a move message without any movement.
  if (point.x == lastPointer_.x && point.y == lastPointer_.y) return;
  const Point2d world = WorldPoint(point);
  // The last pointer is not updated here, so small moves add up until together they pass the
  // tolerance.
  if (GetDistancePoint2d(world, WorldPoint(lastPointer_)) < distanceTolerance_) return;
  Default();
  InferAt(point.x, point.y);
  lastPointer_ = point;
  if (step_ == kReferenceStep) {
    referencePoint_ = world;
    referenceKnown_ = 1;
  } else if (step_ == kCenterStep) {
    circleCenter_ = world;
    centerKnown_ = 1;
    Redraw();
  } else if (step_ == kSweepStep) {
    sweepEndPoint_ = world;
    sweepEndKnown_ = 1;
    // The copies follow this sweep, so it is taken before they are made.
    TakeSweepFromPoints();
    Remake();
  }
}

// The click's own position is not used: the point is the one the last accepted move stored.
void CirMatrixCmd::OnLButtonUp(UINT, POINT) {
  if (step_ == kReferenceStep) {
    step_ = kCenterStep;
  } else if (step_ == kCenterStep) {
    step_ = sweepMode_ ? kSweepStep : kDoneStep;
  } else if (step_ == kSweepStep) {
    step_ = kDoneStep;
    // A clicked sweep holds for one pass; after a restart the centre click ends the steps again.
    sweepMode_ = 0;
  }
  ShowStepPrompt();
}

// Starts the pointing over. The counts, the sweep and the known flags keep their values.
void CirMatrixCmd::OnRButtonUp(UINT, POINT) {
  DeleteCopies();
  step_ = kReferenceStep;
  Redraw();
  ShowStepPrompt();
}

HRESULT CirMatrixCmd::ShowStepPrompt() {
  if (step_ >= kReferenceStep && step_ <= kSweepStep) return ShowPrompt(prompts_[step_]);
  if (step_ == kDoneStep) return ClearPrompt();
  return E_FAIL;
}

LRESULT CirMatrixCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  if (id == kRingSpacingField) {
    ringSpacing_ = commandRibbon_->GetFieldValue(id);
  } else if (id == kSweepField) {
    sweepAngle_ = commandRibbon_->GetFieldValue(id);
    sweepMode_ = 0;
    // A keyed sweep ends the pointing at any step. If the reference point or the centre is still
    // unknown, CreateCopies makes nothing.
    step_ = kDoneStep;
    ClearPrompt();
    sweepEndKnown_ = 1;
    if (IsFullTurn()) {
      // The same convention as in TakeSweepFromPoints: an end on the reference point means a full
      // turn.
      sweepEndPoint_ = referencePoint_;
    } else {
      // The end of the sweep, from the reference direction.
      Line2d radius{};
      Line2d end{};
      if (CreateLine2dFromPoints(&radius, circleCenter_, referencePoint_) == kCurveOk &&
          CreateLine2dFromPointAngle(&end, circleCenter_, GetAngleLine2d(&radius) + sweepAngle_,
                                     GetLengthLine2d(&radius)) == kCurveOk) {
        // With the reference point at 30 degrees and 90 keyed, the end lies at 120 degrees on the
        // same circle.
        GetLine2dEndPoint(&end, &sweepEndPoint_);
      }
    }
  } else {
    return 0;
  }
  Remake();
  return 0;
}

void CirMatrixCmd::TakeCount(int controlId, unsigned* count, unsigned otherCount) {
  // Put back only when the entry ends: writing the field here would come
  // back as another change.
  if (showingCount_) return;
  const unsigned value = ReadCount(controlId);
  // Runs at each change of the text, so a refused entry just leaves the last good count in force.
  // The limit is on the product because each position carries its rings: 12 positions with 5 rings
  // stand for 60, the source included.
  if (value == 0 || value == *count || value * otherCount > kMostCopies) return;
  *count = value;
  Remake();
}

void CirMatrixCmd::OnCopyCountChange() { TakeCount(kCopyCountField, &copyCount_, ringCount_); }

void CirMatrixCmd::OnRingCountChange() { TakeCount(kRingCountField, &ringCount_, copyCount_); }

// Writes the accepted count back, which replaces an entry that TakeCount refused.
void CirMatrixCmd::OnCopyCountLeft() { ShowCount(kCopyCountField, copyCount_); }

void CirMatrixCmd::OnRingCountLeft() { ShowCount(kRingCountField, ringCount_); }

// The command does not tell which field had the focus, so both are rewritten.
void CirMatrixCmd::OnFieldReturn() {
  ShowCount(kCopyCountField, copyCount_);
  ShowCount(kRingCountField, ringCount_);
}
