// The scale command: selection, centre, then the point whose distance from
// the centre over the reference length gives the factor; without a reference
// length, a step that takes it from two points first.
#include "transform/scale_command.h"

#include <algorithm>
#include <cmath>

#include "framework/command/catalogue_factory.h"
#include "framework/locate/view_conversions.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/control/field_units.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/units/conversion.h"
#include "platform/win32/message_box.h"

// Scales a selection by a factor found in steps held in step_: 0 selects, 1 takes the centre, 2
// turns the pointer's distance into the factor, 3 measures a reference length. center_,
// scalePoint_ and referenceLength_ feed scaleFactor_, which a ribbon entry can also set outright,
// and BuildStepTransform makes the matrix from it. A click can raise applyPending_, NextStep
// chooses between steps 2 and 3 by whether a reference exists, and Apply resets the command unless
// it succeeded in copy mode.
IMPLEMENT_DYNCREATE(SkScaleCmd, ManipulateTarget)

BEGIN_MESSAGE_MAP(SkScaleCmd, ManipulateTarget)
  MapMouse<&SkScaleCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkScaleCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapMessage<&SkScaleCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkScaleCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkScaleCmd, RUNTIME_CLASS(SkScaleCmd)};

constexpr int kMarkPixels = 10;
// A smaller factor from the pointer would collapse the selection.
constexpr double kSmallestPointerFactor = 0.001;

}  // namespace

SkScaleCmd::SkScaleCmd()
    : ManipulateTarget({kScaleKind, 6035, {kStepField, kFactorField, kReferenceField},
                        {12407, 12209, 12210, 12215}}) {}

// The reference has to be worked out before ResetScale, which writes it to the ribbon. ResetScale
// leaves stepValue_ and referenceLength_ alone, so both survive a restart, whereas this method
// sets both anew.
void SkScaleCmd::InitializeSteps() {
  stepValue_ = 0.0;
  TakeDefaultReference();
  ResetScale();
  pointerKnown_ = 0;
}

void SkScaleCmd::TakeDefaultReference() {
  referenceLength_ = 0.1;
  HWND window = nullptr;
  if (view_ != nullptr && SUCCEEDED(view_->GetWindow(&window)) && window != nullptr) {
    RECT client{};
    GetClientRect(window, &client);
    const int pixels = std::min(client.right - client.left, client.bottom - client.top) / 6;
    ConvertPixelsToWorld(viewGraphics_, pixels, &referenceLength_);
    double shown = 0.0;
    if (SUCCEEDED(units::ConvertDbuToUnit(FieldUnits(), units::kDistance, referenceLength_, &shown))) {
      // Rounds to the nearest quarter: 3.37 gives floor(13.98) * 0.25 = 3.25, while anything under
      // 0.125 gives 0.
      const double rounded = std::floor(shown * 4 + 0.5) * 0.25;
      // A view too small for a quarter unit keeps the unrounded length.
      if (rounded != 0.0) units::ConvertUnitToDbu(FieldUnits(), units::kDistance, rounded, &referenceLength_);
    }
  }
  commandRibbon_->SetFieldValue(kReferenceField, referenceLength_, 0);
  commandRibbon_->FocusCurrentField();
}

void SkScaleCmd::ResetScale() {
  ResetToSelection();
  factorKeyed_ = stepActive_ = 0;
  scaleFactor_ = 1.0;
  if (commandRibbon_ == nullptr) return;
  commandRibbon_->SetFieldValueAndEntered(kStepField, stepValue_, 0, 0);
  commandRibbon_->SetFieldValueAndEntered(kReferenceField, referenceLength_, 0, 0);
  commandRibbon_->SetFieldValueAndEntered(kFactorField, scaleFactor_, factorKeyed_, 1);
}

// With a keyed factor the result can already be shown at step 1, following the centre. Step 3 also
// reports ready, but only after the copies have been removed.
int SkScaleCmd::IsPreviewReady() {
  if ((step_ == 1 && factorKeyed_) || step_ == 2) return 1;
  copiesDisplay_.RemoveAllElements(1);
  return step_ == 3 ? 1 : 0;
}

HRESULT SkScaleCmd::BuildStepTransform(Matrix2d* step) {
  *step = pointerKnown_ ? CreateScaleAboutPointMatrix2d(scaleFactor_, center_) : CreateScaleMatrix2d(scaleFactor_);
  return S_OK;
}

HRESULT SkScaleCmd::NextStep() {
  switch (step_) {
    case 0:
      if (haveSelection_) step_ = 1;
      return S_OK;
    case 1:
      // With a keyed factor the centre click has applied, and the next
      // centre is asked for.
      if (!factorKeyed_) step_ = referenceLength_ != 0.0 ? 2 : 3;
      return S_OK;
    case 2:
      return S_OK;
    case 3:
      // A reference still at zero keeps asking for one, because step 2 divides by it.
      if (referenceLength_ != 0.0) step_ = 2;
      return S_OK;
    default:
      return E_FAIL;
  }
}

int SkScaleCmd::WantsExtraDynamics() { return step_ == 2 || step_ == 3 ? 1 : 0; }

HRESULT SkScaleCmd::DrawExtraDynamics() {
  if (!pointerKnown_) return S_OK;
  double h = 0.0;
  ConvertPixelsToWorld(viewGraphics_, kMarkPixels, &h);
  DisplayGeometry records[4]{};
  char types[4] = {kCurveKindLine, kCurveKindLine, kCurveKindEllipse, kCurveKindLine};
  const int colourKinds[4] = {0, 0, 0, 1};
  const int weightKinds[4] = {0, 0, 0, 0};
  const COLORREF colours[4] = {handleColor_, handleColor_, handleColor_, handleColor_};
  const Point2d c = center_;
  if (CreateLine2dFromPoints(&records[0].line, {c.x - h, c.y}, {c.x + h, c.y}) != kCurveOk ||
      CreateLine2dFromPoints(&records[1].line, {c.x, c.y - h}, {c.x, c.y + h}) != kCurveOk ||
      CreateEllipse2dFromCenterPoints(&records[2].ellipse, c, {c.x + h / 2, c.y}, {c.x, c.y + h / 2}) != kCurveOk) {
    return E_FAIL;
  }
  int count = 3;
  // The radius line only once it has a length: a line needs two points.
  if (step_ != 1 && !IsEqualPoint2d(c, scalePoint_)) {
    if (CreateLine2dFromPoints(&records[3].line, c, scalePoint_) != kCurveOk) return E_FAIL;
    count = 4;
  }
  return dynamicsDisplay_.SetGeometries(view_, 1, records, types, count, colourKinds, weightKinds, colours);
}

void SkScaleCmd::TakeFactorFromPointer() {
  const double distance = GetDistancePoint2d(center_, scalePoint_);
  // Distance 30 over reference 20 gives 1.5; with a step of 0.4 the next line makes that 0.4 *
  // floor(4.25) = 1.6.
  double factor = referenceLength_ != 0.0 ? distance / referenceLength_ : 1.0;
  if (stepValue_ != 0.0) factor = stepValue_ * std::floor(factor / stepValue_ + 0.5);
  // A rejected factor leaves the last accepted one in force. With a step of 0.5 a ratio of 0.2
  // rounds to 0, so the selection keeps its former scale.
  if (factor >= kSmallestPointerFactor) scaleFactor_ = factor;
  commandRibbon_->SetFieldValue(kFactorField, scaleFactor_, 0);
  commandRibbon_->FocusCurrentField();
}

void SkScaleCmd::TakeReferenceFromPointer() {
  // The factor goes back to 1 so that the selection stays unscaled while a length is being
  // measured.
  scaleFactor_ = 1.0;
  referenceLength_ = GetDistancePoint2d(center_, scalePoint_);
  commandRibbon_->SetFieldValue(kReferenceField, referenceLength_, 0);
}

Point2d SkScaleCmd::PointerPoint(POINT pixel) {
  Point2d point = WorldPoint(pixel);
  if (step_ != 0) SnapPoint(pixel.x, pixel.y, &point, 0);
  return point;
}

void SkScaleCmd::OnMouseMove(UINT flags, POINT point) {
  if (!TakePointerMove(flags, point)) return;
  if (step_ == 0) {
    center_ = WorldPoint(point);
    pointerKnown_ = 1;
  }
  if (!pointInputEnabled_) return;
  const Point2d at = PointerPoint(point);
  if (step_ == 1) {
    center_ = at;
    pointerKnown_ = 1;
  } else if (step_ == 2) {
    scalePoint_ = at;
    stepActive_ = stepValue_ != 0.0 ? 1 : 0;
    if (stepActive_) {
      helper_.Reset();
      helper_.EraseIndicators();
    }
    TakeFactorFromPointer();
  } else if (step_ == 3) {
    scalePoint_ = at;
    TakeReferenceFromPointer();
  }
  UpdateDynamics();
}

void SkScaleCmd::OnLButtonUp(UINT flags, POINT point) {
  ManipulateTarget::OnLButtonUp(flags, point);
  if (!pointInputEnabled_) return;
  if (step_ != 0) {
    const Point2d at = PointerPoint(point);
    if (step_ == 1) {
      center_ = at;
      pointerKnown_ = 1;
      // A keyed factor needs nothing but a centre, so this click asks for it to be applied, and
      // NextStep then stays at step 1 for another centre.
      if (factorKeyed_) applyPending_ = 1;
    } else if (step_ == 2) {
      scalePoint_ = at;
      // Computed again from the click, whose point may differ from the last move.
      TakeFactorFromPointer();
      applyPending_ = 1;
    } else if (step_ == 3) {
      scalePoint_ = at;
      // Two equal points give no length; the beep refuses the click, and step 3 goes on as long as
      // referenceLength_ is zero.
      if (IsEqualPoint2d(scalePoint_, center_)) {
        MessageBeep(0xFFFFFFFF);
      } else {
        TakeReferenceFromPointer();
      }
    }
  }
  NextStepUnlessRefused();
}

void SkScaleCmd::RestartSteps() { ResetScale(); }

HRESULT SkScaleCmd::Apply() {
  const HRESULT result = ApplyTransform();
  if (FAILED(result) || !copyMode_) {
    ResetScale();
    return result;
  }
  // The step, centre, factor and reference stay as they are when copying, so a further click can
  // add another copy without starting over.
  previewApplied_ = applyPending_ = 0;
  UpdateDynamics();
  return result;
}

void SkScaleCmd::SwitchToReferenceStep() {
  // Before the centre is set no switch is needed: NextStep sees the zero reference and goes to
  // step 3 by itself.
  if (step_ != 2) return;
  step_ = 3;
  ShowStepPrompt();
}

LRESULT SkScaleCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  if (id != kStepField && id != kFactorField && id != kReferenceField) return 0;
  const double value = commandRibbon_->GetFieldValue(id);
  if (id == kFactorField) {
    // An unchanged value does not set factorKeyed_, so confirming the shown factor leaves the
    // pointer in charge.
    if (value != scaleFactor_) {
      if (value == 0.0) {
        // A factor of 0 would collapse the selection to its centre.
        MessageBeep(0xFFFFFFFF);
        commandRibbon_->SetFieldValue(id, scaleFactor_, 0);
      } else {
        factorKeyed_ = 1;
        // Only the size counts: -2 is stored and shown as 2.
        scaleFactor_ = std::abs(value);
        if (value < 0.0) commandRibbon_->SetFieldValue(id, scaleFactor_, 0);
        // At step 2 the centre is known, so the keyed factor can be applied at once; at step 1 it
        // waits for the centre click.
        if (step_ == 2) applyPending_ = 1;
      }
    }
  } else if (id == kStepField) {
    stepValue_ = std::abs(value);
    if (stepValue_ != 0.0) stepActive_ = 1;
    if (value < 0.0) commandRibbon_->SetFieldValue(id, stepValue_, 0);
  } else {
    referenceLength_ = std::abs(value);
    if (value < 0.0) commandRibbon_->SetFieldValue(id, referenceLength_, 0);
    if (referenceLength_ == 0.0) SwitchToReferenceStep();
  }
  UpdateDynamics();
  return 0;
}

LRESULT SkScaleCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  const int id = static_cast<int>(controlId);
  if (id == kFactorField) {
    // scaleFactor_ keeps its value here; the pointer replaces it from the next move in step 2.
    factorKeyed_ = 0;
  } else if (id == kStepField) {
    stepActive_ = 0;
    stepValue_ = 0.0;
    commandRibbon_->SetFieldValue(id, 0.0, 0);
  } else if (id == kReferenceField) {
    SwitchToReferenceStep();
    referenceLength_ = 0.0;
    commandRibbon_->SetFieldValue(id, 0.0, 0);
  } else {
    return 0;
  }
  UpdateDynamics();
  return 0;
}
