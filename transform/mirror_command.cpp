// The mirror command: selection, then the axis by a line, a snapped axis
// through the selection's centre or two points, which applies it.
#include "transform/mirror_command.h"

#include <cmath>
#include <numbers>

#include "framework/command/catalogue_factory.h"
#include "framework/locate/sk_locator.h"
#include "framework/locate/view_conversions.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/line2d.h"
#include "host/solve/relation_type_codes.h"
#include "platform/win32/message_box.h"

// Mirrors the selection about an axis chosen with the pointer or a keyed angle. step_ runs from 0,
// selecting, through 1, choosing a line, a snapped axis or a first point, to 2, giving the second
// point. Each way of choosing ends in axisPoint1_ and axisPoint2_, from which BuildStepTransform
// makes the matrix. Handlers set axisChanged_ or applyPending_ before they call UpdateDynamics,
// and AfterDataPoint then picks the next step.
IMPLEMENT_DYNCREATE(SkMirrorCmd, ManipulateTarget)

BEGIN_MESSAGE_MAP(SkMirrorCmd, ManipulateTarget)
  MapMouse<&SkMirrorCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkMirrorCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkMirrorCmd::OnValueEntered>(ZM_VALUE_ENTERED),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkMirrorCmd, RUNTIME_CLASS(SkMirrorCmd)};

constexpr double kTwoPi = 2 * std::numbers::pi;

}  // namespace

SkMirrorCmd::SkMirrorCmd() : ManipulateTarget({kMirrorKind, 6037, {kAngleField}, {12407, 12197, 12198}}) {
  helper_.SetAltInference(1);
}

HRESULT SkMirrorCmd::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = ManipulateTarget::Initialize(document, view, argument);
  return SUCCEEDED(result) ? ShowStepPrompt() : result;
}

void SkMirrorCmd::InitializeSteps() {
  // Cleared before ResetMirror, which writes both the angle and its keyed state to the ribbon
  // field. RestartSteps calls ResetMirror alone, so there the last angle stays.
  angleKeyed_ = axisIsLine_ = 0;
  axisAngle_ = 0.0;
  ResetMirror();
}

void SkMirrorCmd::StepsActivated() {
  // Started on a selection, its sources are known only now.
  if (step_ != 0) TakeRangeCenter();
}

void SkMirrorCmd::TakeRangeCenter() {
  rangeCenter_ = SourcesRangeCenter();
  // The snap tolerance is a pixel distance turned into world units, because TakeFirstPoint
  // compares it with world coordinates.
  ConvertPixelsToWorld(viewGraphics_, toleranceZone_, &snapTolerance_);
}

void SkMirrorCmd::ResetMirror() {
  ResetToSelection();
  axisChanged_ = 1;
  snapMode_ = kFreeAxis;
  // The snap mode already starts as free, so this flag is what lets the first free pointer
  // position count as a change and bring up the axes.
  freeAxisShown_ = 0;
  ReleaseConstructionLine();
  if (commandRibbon_ != nullptr) commandRibbon_->SetFieldValueAndEntered(kAngleField, axisAngle_, angleKeyed_, 1);
}

int SkMirrorCmd::IsPreviewReady() {
  // A snapped axis or a line is complete in step 1, while a free axis needs two different points
  // in step 2. Even then the answer is axisChanged_, so an unchanged axis reports 0; an incomplete
  // one also takes the copies off the display.
  if (snapMode_ != kFreeAxis || axisIsLine_ || (step_ == 2 && !IsEqualPoint2d(axisPoint1_, axisPoint2_))) {
    return axisChanged_;
  }
  copiesDisplay_.RemoveAllElements(1);
  return 0;
}

HRESULT SkMirrorCmd::BuildStepTransform(Matrix2d* step) {
  int error = 0;
  const Vector2d along = CreateVector2dFromPoints(axisPoint1_, axisPoint2_);
  const UnitVector2d axis = CreateUnitVector2d(along, &error);
  // Two equal points give a vector without direction, which is reported as an error here.
  if (error != 0) return E_FAIL;
  *step = CreateMirrorMatrix2d(axis, axisPoint1_);
  // A reflection turns directions by twice the axis angle: an axis at 45 degrees takes the x
  // direction to the y direction, which gives pi/2. The loop below takes off full turns, so 2.5 pi
  // would become 0.5 pi, while exactly 2 pi stays.
  transformAngle_ = std::abs(2 * GetAngleBetweenVectors2d({1.0, 0.0}, along));
  while (transformAngle_ > kTwoPi) transformAngle_ -= kTwoPi;
  return S_OK;
}

HRESULT SkMirrorCmd::NextStep() {
  switch (step_) {
    case 0:
      // Without a selection the step stays at 0 and the call still succeeds.
      if (haveSelection_) {
        step_ = 1;
        TakeRangeCenter();
      }
      return S_OK;
    case 1:
      step_ = 2;
      return S_OK;
    case 2:
      // Only copy mode goes back to choosing an axis; otherwise the step is left at 2.
      if (copyMode_) {
        step_ = 1;
        TakeRangeCenter();
        return UpdateDynamics();
      }
      return S_OK;
    default:
      return E_FAIL;
  }
}

// Step 1 redraws the axes only after a change, step 2 follows the pointer each time, and an
// existing line taken as the axis needs no drawing of its own.
int SkMirrorCmd::WantsExtraDynamics() { return ((step_ == 1 && axisChanged_) || step_ == 2) && !axisIsLine_ ? 1 : 0; }

// Both axes through the centre of the selection, the one snapped to in the
// emphasised style.
HRESULT SkMirrorCmd::DrawSnapAxes() {
  const double length = ViewSpanLength();
  const Point2d c = rangeCenter_;
  DisplayGeometry records[2]{};
  if (CreateLine2dFromPoints(&records[0].line, {c.x - length, c.y}, {c.x + length, c.y}) != kCurveOk ||
      CreateLine2dFromPoints(&records[1].line, {c.x, c.y - length}, {c.x, c.y + length}) != kCurveOk) {
    return E_FAIL;
  }
  const char types[2] = {kCurveKindLine, kCurveKindLine};
  const bool horizontal = snapMode_ == kHorizontalAxis;
  const bool vertical = snapMode_ == kVerticalAxis;
  // The snapped axis gets colour kind 0 and weight kind 1, the other the reverse; with a free axis
  // both are plain.
  const int colourKinds[2] = {horizontal ? 0 : 1, vertical ? 0 : 1};
  const int weightKinds[2] = {horizontal ? 1 : 0, vertical ? 1 : 0};
  const COLORREF colours[2] = {handleColor_, handleColor_};
  return dynamicsDisplay_.SetGeometries(view_, 1, records, types, 2, colourKinds, weightKinds, colours);
}

HRESULT SkMirrorCmd::DrawExtraDynamics() {
  if (step_ == 1) return DrawSnapAxes();
  if (step_ != 2 || IsEqualPoint2d(axisPoint1_, axisPoint2_)) return dynamicsDisplay_.ClearGeometries(view_, 1);
  DisplayGeometry record{};
  if (CreateLine2dFromPoints(&record.line, axisPoint1_, axisPoint2_) != kCurveOk) return E_FAIL;
  // Kept for OnIdle, which shows it in the ribbon's angle field.
  axisAngle_ = GetAngleLine2d(&record.line);
  const HRESULT shown = ShowConstructionLine(record.line);
  if (FAILED(shown)) return shown;
  const char type = kCurveKindLine;
  const int colourKind = 1;
  const int weightKind = 0;
  return dynamicsDisplay_.SetGeometries(view_, 1, &record, &type, 1, &colourKind, &weightKind, &handleColor_);
}

void SkMirrorCmd::AxisFromLine(POINT pixel) {
  // Dropped first, so that a line taken at an earlier pointer position does not outlive the
  // pointer's leaving it.
  symmetryAxis_.Reset();
  axisIsLine_ = 0;
  LONG first = kRelationNone, second = kRelationNone;
  collectors_[0].GetTypeCodes(&first, &second);
  // The pointer rests on a key point: the user means the point, not the line.
  if (first == kRelationKeyPointConnection) return;
  SkSingleLocator locator;
  locator.SetAcceptableInterface(&IZLine2d::iid);
  if (FAILED(locator.LocateAtPoint(view_, 2, pixel.x, pixel.y, toleranceZone_))) return;
  int next = 0;
  LocateHit hit{};
  while (!axisIsLine_ && locator.GetNextHit(next, &next, &hit) == S_OK) {
    // One COM object can be reached through different interface pointers, so elements are compared
    // by identity. The selection, the sources and the temporary line are passed over, as none of
    // them may serve as the axis.
    const auto identity = host::IdentityOf(hit.element);
    bool taken = selectSet_->Contains(identity.Get()) == S_OK ||
                 (temporaryLine_ && host::IdentityOf(temporaryLine_.Get()).Get() == identity.Get());
    for (INT_PTR i = 0; i < sourceElements().GetSize(); ++i) {
      taken = taken || host::IdentityOf(sourceElements().GetAt(i)).Get() == identity.Get();
    }
    const auto line = host::QueryPtr<IZLine2d>(hit.element);
    if (!taken && line && SUCCEEDED(line->GetStartPoint(&axisPoint1_.x, &axisPoint1_.y)) &&
        SUCCEEDED(line->GetEndPoint(&axisPoint2_.x, &axisPoint2_.y))) {
      axisIsLine_ = 1;
      symmetryAxis_ = identity;
    }
    // Runs for each hit, taken or not; a chosen line is already held by symmetryAxis_.
    ReleaseHitElement(&hit);
  }
}

void SkMirrorCmd::TakeFirstPoint(POINT pixel, Point2d point) {
  AxisFromLine(pixel);
  if (axisIsLine_) {
    axisChanged_ = 1;
    return;
  }
  axisChanged_ = 0;
  axisPoint1_ = point;
  // The vertical axis is tested first and so wins near the centre. With centre (10,5) and
  // tolerance 0.2, a point at (10.1,8) gives the axis from (10,8) to (10,9), and one at (14,5.1)
  // gives (14,5) to (15,5). The second point lies one unit along and only sets the direction.
  if (std::abs(point.x - rangeCenter_.x) <= snapTolerance_) {
    if (snapMode_ != kVerticalAxis) axisChanged_ = 1;
    snapMode_ = kVerticalAxis;
    axisPoint1_.x = rangeCenter_.x;
    axisPoint2_ = {axisPoint1_.x, axisPoint1_.y + 1.0};
  } else if (std::abs(point.y - rangeCenter_.y) > snapTolerance_) {
    if (snapMode_ != kFreeAxis || !freeAxisShown_) axisChanged_ = freeAxisShown_ = 1;
    snapMode_ = kFreeAxis;
  } else {
    if (snapMode_ != kHorizontalAxis) axisChanged_ = 1;
    snapMode_ = kHorizontalAxis;
    axisPoint1_.y = rangeCenter_.y;
    axisPoint2_ = {axisPoint1_.x + 1.0, axisPoint1_.y};
  }
}

void SkMirrorCmd::OnMouseMove(UINT flags, POINT point) {
  if (!TakePointerMove(flags, point)) return;
  if (!pointInputEnabled_ || (step_ != 1 && step_ != 2)) return;
  Point2d at = WorldPoint(point);
  SnapPoint(point.x, point.y, &at, step_ == 1 ? 0 : 1);
  if (step_ == 1) {
    TakeFirstPoint(point, at);
  } else {
    axisChanged_ = 1;
    axisPoint2_ = at;
  }
  UpdateDynamics();
}

void SkMirrorCmd::OnLButtonUp(UINT flags, POINT point) {
  ManipulateTarget::OnLButtonUp(flags, point);
  if (!pointInputEnabled_) return;
  // Saved because the update below can apply the mirror and reset the command, after which step_
  // no longer tells what was clicked.
  const int clickedStep = step_;
  bool onFirstPoint = false;
  if (clickedStep == 1 || clickedStep == 2) {
    Point2d at = WorldPoint(point);
    SnapPoint(point.x, point.y, &at, clickedStep == 1 ? 0 : 1);
    if (clickedStep == 1) {
      TakeFirstPoint(point, at);
      // A line or a snapped axis is complete with one click and skips step 2; a free point becomes
      // the first of two.
      if (axisIsLine_ || snapMode_ != kFreeAxis) {
        applyPending_ = 1;
      } else {
        axisPoint1_ = at;
      }
    } else {
      axisPoint2_ = at;
      onFirstPoint = IsEqualPoint2d(axisPoint1_, axisPoint2_);
      if (onFirstPoint) {
        MessageBeep(0xFFFFFFFF);
      } else {
        applyPending_ = 1;
      }
    }
  }
  // Read before UpdateDynamics, since Apply clears the flag when copies are made.
  const bool applying = applyPending_ != 0;
  if (FAILED(UpdateDynamics())) {
    ShowStepPrompt();
    return;
  }
  if (onFirstPoint) {
    // A second point on the first gives no axis, so after the beep the user chooses the axis
    // again.
    step_ = 1;
  } else {
    AfterDataPoint(applying && clickedStep != 0);
  }
  ShowStepPrompt();
}

// An apply without copies has reset the command; one with copies goes on
// with them from the choice of axis.
void SkMirrorCmd::AfterDataPoint(bool applied) {
  if (!applied) {
    NextStep();
  } else if (copyMode_) {
    // Set before the update, because IsPreviewReady and the extra drawing both depend on the step.
    step_ = 1;
    TakeRangeCenter();
    UpdateDynamics();
  }
}

void SkMirrorCmd::RestartSteps() { ResetMirror(); }

HRESULT SkMirrorCmd::Apply() {
  ClearInference();
  const HRESULT result = ApplyTransform();
  // A failure resets the command even in copy mode; only a successful copy keeps it going.
  if (FAILED(result) || !copyMode_) {
    ResetMirror();
    return result;
  }
  previewApplied_ = applyPending_ = 0;
  return UpdateDynamics();
}

HRESULT SkMirrorCmd::OnIdle(LONG count) {
  const HRESULT result = ManipulateTarget::OnIdle(count);
  if (FAILED(result)) return result;
  // The field is written at idle time, so a run of pointer moves in between costs one update.
  if (pointerMoved_ && step_ == 2 && commandRibbon_ != nullptr) {
    commandRibbon_->SetFieldValue(kAngleField, axisAngle_, 0);
    commandRibbon_->FocusCurrentField();
    pointerMoved_ = 0;
  }
  return 1;
}

LRESULT SkMirrorCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  // An angle means something only once the first point is fixed, so entries in other steps are
  // ignored.
  if (static_cast<int>(controlId) != kAngleField || step_ != 2) return 0;
  axisAngle_ = commandRibbon_->GetFieldValue(kAngleField);
  angleKeyed_ = 1;
  // The second point lies one unit from the first at the keyed angle in radians: pi/2 from (2,3)
  // gives (2,4). The two points therefore differ and the axis can be applied at once.
  axisPoint2_ = {axisPoint1_.x + std::cos(axisAngle_), axisPoint1_.y + std::sin(axisAngle_)};
  applyPending_ = 1;
  axisChanged_ = 1;
  if (SUCCEEDED(UpdateDynamics())) AfterDataPoint(true);
  ShowStepPrompt();
  return 0;
}
