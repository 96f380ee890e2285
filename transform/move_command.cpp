// The move command: selection, then the first point, then the second point
// that applies the move.
#include "transform/move_command.h"

#include <cmath>

#include "framework/command/catalogue_factory.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"

// Moves the selection by the vector between two picked points. step_ decides what the pointer
// means: at 0 a selection is still awaited, at 1 the pointer carries fromPoint_, and at 2 it
// carries toPoint_, where a click asks for the move through applyPending_. Pointer targets pass
// through TakeTarget, which lets the step distance act first and the keyed deltas after it.
// offsets_ holds the deltas and their locks, shared by the pointer handlers, the ribbon handlers
// and the fields shown. BuildStepTransform turns the two points into the translation.
IMPLEMENT_DYNCREATE(SkMoveCmd, ManipulateTarget)

BEGIN_MESSAGE_MAP(SkMoveCmd, ManipulateTarget)
  MapMouse<&SkMoveCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkMoveCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkMoveCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkMoveCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkMoveCmd, RUNTIME_CLASS(SkMoveCmd)};

}  // namespace

// The prompts of the selection, the first point and the second point; the
// user keys the delta x first.
SkMoveCmd::SkMoveCmd()
    : ManipulateTarget({kMoveKind, 6036, {kStepField, kDeltaXField, kDeltaYField}, {12407, 12208, 12196},
                        kDeltaXField}) {}

void SkMoveCmd::InitializeSteps() {
  stepValue_ = 0.0;
  fromPoint_ = {};
  ResetMove();
}

// The step distance outlives this reset and is shown again, ready for TakeTarget to take up, while
// the keyed deltas and their locks are dropped. InitializeSteps clears the step distance itself
// before it comes here.
void SkMoveCmd::ResetMove() {
  ResetToSelection();
  offsets_ = MoveOffsets{};
  stepActive_ = 0;
  // Without a ribbon the state is still reset; only the fields are left out.
  if (commandRibbon_ == nullptr) return;
  commandRibbon_->SetFieldValueAndEntered(kStepField, stepValue_, stepActive_, 1);
  commandRibbon_->SetFieldValueAndEntered(kDeltaXField, offsets_.x, offsets_.xLocked, 0);
  commandRibbon_->SetFieldValueAndEntered(kDeltaYField, offsets_.y, offsets_.yLocked, 0);
}

int SkMoveCmd::IsPreviewReady() {
  if (step_ == 2) return 1;
  // Copies drawn for the second point must not stay on show in another step.
  copiesDisplay_.RemoveAllElements(1);
  return 0;
}

// From (2, 3) to (5, 7) the step is a translation by (3, 4).
HRESULT SkMoveCmd::BuildStepTransform(Matrix2d* step) {
  *step = CreateTranslationMatrix2d(CreateVector2dFromPoints(fromPoint_, toPoint_));
  return S_OK;
}

HRESULT SkMoveCmd::NextStep() {
  switch (step_) {
    case 0:
      if (haveSelection_) step_ = 1;
      return S_OK;
    case 1:
      step_ = 2;
      return S_OK;
    // The target click leaves the step as it is; the move itself hangs on applyPending_, set in
    // OnLButtonUp.
    case 2:
      return S_OK;
    default:
      return E_FAIL;
  }
}

void SkMoveCmd::ShowOffsets() {
  commandRibbon_->SetFieldValue(kDeltaXField, offsets_.x, 0);
  commandRibbon_->SetFieldValue(kDeltaYField, offsets_.y, 0);
  commandRibbon_->FocusCurrentField();
}

Point2d SkMoveCmd::PointerPoint(POINT pixel) {
  Point2d point = WorldPoint(pixel);
  // Once a step distance is set, the target gets no inference, since SnapMoveToStep places that
  // point.
  if (step_ == 1 || (step_ == 2 && stepValue_ == 0.0)) SnapPoint(pixel.x, pixel.y, &point, 0);
  return point;
}

// The target point as the step and the keyed deltas allow it.
void SkMoveCmd::TakeTarget(Point2d point) {
  toPoint_ = point;
  stepActive_ = stepValue_ != 0.0 ? 1 : 0;
  if (stepActive_) {
    helper_.Reset();
    helper_.EraseIndicators();
    SnapMoveToStep(fromPoint_, &toPoint_, stepValue_, &offsets_);
  }
  // Comes after the step snap, so that a keyed delta has the last word over the step distance.
  ApplyMoveLocks(fromPoint_, &toPoint_, &offsets_);
  ShowOffsets();
}

void SkMoveCmd::OnMouseMove(UINT flags, POINT point) {
  if (!TakePointerMove(flags, point) || !pointInputEnabled_) return;
  const Point2d at = PointerPoint(point);
  if (step_ == 1) {
    helper_.RefreshDisplay(view_);
    Refresh();
    fromPoint_ = at;
  } else if (step_ == 2) {
    TakeTarget(at);
  }
  UpdateDynamics();
}

void SkMoveCmd::OnLButtonUp(UINT flags, POINT point) {
  ManipulateTarget::OnLButtonUp(flags, point);
  if (!pointInputEnabled_) return;
  const int clickedStep = step_;
  // A click at step 0 sets no point; NextStep leaves that step only when there is a selection.
  if (clickedStep != 0) {
    const Point2d at = PointerPoint(point);
    if (clickedStep == 1) {
      fromPoint_ = at;
    } else if (clickedStep == 2) {
      TakeTarget(at);
      applyPending_ = 1;
    }
  }
  NextStepUnlessRefused();
}

void SkMoveCmd::RestartSteps() { ResetMove(); }

HRESULT SkMoveCmd::Apply() {
  const HRESULT result = ApplyTransform();
  if (SUCCEEDED(result) && copyMode_) {
    // The next copy moves on from where this one went.
    previewApplied_ = 0;
    fromPoint_ = toPoint_;
    offsets_ = MoveOffsets{};
    applyPending_ = 0;
    ShowOffsets();
  }
  ResetMove();
  return result;
}

LRESULT SkMoveCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  if (id != kStepField && id != kDeltaXField && id != kDeltaYField) return 0;
  const double value = commandRibbon_->GetFieldValue(id);
  // A negative value counts by its size, shown so.
  if (value < 0.0) commandRibbon_->SetFieldValue(id, -value, 0);
  if (id == kDeltaXField) {
    offsets_.x = std::abs(value);
    offsets_.xLocked = 1;
  } else if (id == kDeltaYField) {
    offsets_.y = std::abs(value);
    offsets_.yLocked = 1;
  } else {
    stepValue_ = std::abs(value);
    if (stepValue_ != 0.0) stepActive_ = 1;
  }
  // A delta keyed before the target step is only stored and locked; TakeTarget applies it once the
  // pointer supplies a target.
  if ((offsets_.xLocked || offsets_.yLocked) && haveSelection_ && step_ == 2) {
    ApplyMoveLocks(fromPoint_, &toPoint_, &offsets_);
    ShowOffsets();
  }
  UpdateDynamics();
  commandRibbon_->FocusCurrentField();
  return 0;
}

LRESULT SkMoveCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  if (id == kDeltaXField) {
    offsets_.x = 0.0;
    offsets_.xLocked = 0;
    commandRibbon_->SetFieldValueAndEntered(id, 0.0, 0, 1);
  } else if (id == kDeltaYField) {
    offsets_.y = 0.0;
    offsets_.yLocked = 0;
    commandRibbon_->SetFieldValueAndEntered(id, 0.0, 0, 1);
  } else if (id == kStepField) {
    stepValue_ = 0.0;
    stepActive_ = 0;
    commandRibbon_->SetFieldValueAndEntered(id, 0.0, stepActive_, 1);
  } else {
    return 0;
  }
  UpdateDynamics();
  commandRibbon_->FocusCurrentField();
  return 0;
}
