// The rectangle command's steps: when a rectangle can be shown and
// finished, the rectangle its points and typed values give, the element
// that follows them to the finishing click, and the pointer, keys and
// key-ins.
#include "placement/rectangle_command.h"

#include "framework/create/create_elements.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/control/control_messages.h"
#include "host/curves2d/box2d.h"
#include "placement/geometry/keyed_value.h"
#include "platform/mfc/win_app.h"
#include "platform/win32/message_box.h"

// Turns pointer, key and ribbon messages into points and typed values, and these into the
// rectangle element. A move stores the point of the current step and marks it given, a click also
// marks it accepted, and a key-in sets a value and its lock; ProcessStep then carries the command
// on. IsGeometryValid tells whether a rectangle can already be shown and IsComplete whether it can
// be finished, and both let locks stand in for points. ComputeGeometry fills box_ from shape_, and
// CreateElement and UpdateElement pass box_ to the element.
BEGIN_MESSAGE_MAP(SkRectCmd, PlacementCommand)
  MapMessage<&SkRectCmd::OnRButtonUp>(WM_RBUTTONUP),
  MapMouse<&SkRectCmd::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&SkRectCmd::OnLButtonUp>(WM_LBUTTONUP),
  MapMouse<&SkRectCmd::OnMouseMove>(WM_MOUSEMOVE),
  MapKey<&SkRectCmd::OnKeyDown>(WM_KEYDOWN),
  MapMessage<&SkRectCmd::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&SkRectCmd::OnValueWithdrawn>(ZM_VALUE_WITHDRAWN),
END_MESSAGE_MAP()

bool SkRectCmd::OnFirstCorner() const {
  // Such a side has no direction to take the rotation from, so callers treat the second point as
  // still missing.
  const Vector2d side = shape_.points[1] - shape_.points[0];
  return (side.x == 0.0 && side.y == 0.0) || IsEqualPoint2d(shape_.points[0], shape_.points[1]);
}

int SkRectCmd::IsComplete() {
  if (strokeMode_) return 1;
  const RectangleInput& s = shape_;
  // Three ways to finish: both ends of the first side plus a third point or typed height; a third
  // point with width and angle typed; or the corner alone with all three typed. Typing width 40,
  // height 20 and angle 0 thus finishes at the first click.
  return (accepted_[0] && accepted_[1] && (accepted_[2] || s.heightLocked)) ||
         (accepted_[2] && s.widthLocked && s.angleLocked && !s.heightLocked) ||
         (accepted_[0] && s.widthLocked && s.heightLocked && s.angleLocked);
}

int SkRectCmd::IsGeometryValid() {
  if (strokeMode_) return 0;
  if (stepIndex_ == 1 && OnFirstCorner()) return 0;
  // given_ is enough here, so a moving pointer already shows a rectangle. A typed height needs
  // only the second point as well, and typed width and height need no further point, even with the
  // angle open.
  return given_[2] || (given_[1] && shape_.heightLocked) || (shape_.widthLocked && shape_.heightLocked);
}

HRESULT SkRectCmd::ComputeGeometry() {
  if (strokeMode_) {
    // A stroke has already produced the box, so points and locks play no part. The cast relies on
    // strokeCurve_ holding a Box2d whenever strokeMode_ is set.
    box_ = *static_cast<const Box2d*>(strokeCurve_.curve);
    return S_OK;
  }
  // The command owns the step and the accepted flags; shape_ gets fresh copies before each
  // computation and may hold old ones in between.
  shape_.stepIndex = stepIndex_;
  shape_.firstAccepted = accepted_[0];
  shape_.secondAccepted = accepted_[1];
  return ComputeRectangleGeometry(&shape_, &box_);
}

HRESULT SkRectCmd::CreateElement() {
  helper_.Reset();
  // The earlier temporary rectangle goes first, so that two are not held at once.
  ReleaseTemporaryElement();
  HRESULT result = ComputeGeometry();
  // No first side or a flat rectangle: nothing to show yet.
  if (result == S_FALSE || result == E_INVALIDARG) return S_OK;
  if (FAILED(result)) return result;
  if (!IsValidRectangle2d(&box_)) return E_FAIL;
  result = HoldNewElement(HCreateRectangle2d, &box_, &rectangleInterface_);
  if (element() == nullptr) {
    const CWinApp* application = AfxGetApp();
    ::MessageBox(nullptr, "HCreateRectangle2d Function Failed on Create Rectangle",
                 application != nullptr ? application->m_pszAppName : nullptr, MB_OK);
  }
  // A stroke's rectangle is already final, so it is not handed to the helper to follow the
  // pointer.
  if (FAILED(result) || strokeMode_) return result;
  return helper_.SetDynamicElement(element());
}

// The inference runs at the first two points only; once the rectangle
// exists it is rebuilt from the points and values, up to the click that
// finishes it.
HRESULT SkRectCmd::UpdateElement() {
  if (strokeMode_ || strokeUnderWay_ || (element() == nullptr && stepIndex_ < 2)) {
    // The step picks both the point and its collector, which keeps the relationships of the two
    // points apart.
    return helper_.UpdateAtPoint(view_, document_, &shape_.points[stepIndex_], &collectors_[stepIndex_], stepIndex_);
  }
  if (element() == nullptr) return S_OK;
  const HRESULT result = ComputeGeometry();
  // S_FALSE means the present points give no rectangle: the element keeps its last shape and the
  // caller sees success.
  if (result != S_OK) return FAILED(result) ? result : S_OK;
  InterfaceHolder<IZRectangleGeometry2d> geometry;
  if (FAILED(element()->QueryInterface(IZRectangleGeometry2d::iid, geometry.OutVoid()))) return E_FAIL;
  return geometry->SetGeometry(&box_);
}

HRESULT SkRectCmd::GetDynamicPoint(LONG index, Point3d* point, LONG* flags) {
  if (index != stepIndex_) return E_FAIL;
  *point = SetPoint3dFromPoint2d(shape_.points[stepIndex_]);
  *flags = kCommandDrivenPoint;
  return S_OK;
}

// Takes a new position for the current point, ignoring z, and recomputes so that box_ matches it.
// An index other than the current step is refused.
HRESULT SkRectCmd::SetDynamicPoint(LONG index, const Point3d* point) {
  if (index != stepIndex_) return E_FAIL;
  shape_.points[stepIndex_] = {point->x, point->y};
  const HRESULT result = ComputeGeometry();
  return FAILED(result) ? result : S_OK;
}

void SkRectCmd::OnMouseMove(UINT flags, POINT point) {
  if (lastPointer_.Repeats(flags, point)) return;
  shape_.points[stepIndex_] = PointerInWorld(viewGraphics_, point);
  // A move that belongs to a stroke does not count as a point given for the step.
  if (!CaptureStrokeMove(flags, point)) given_[stepIndex_] = 1;
  helper_.LocateAt(view_, point.x, point.y, 1);
  // While the pointer is still on the corner there is no first side, so the step is not processed.
  if (stepIndex_ == 1 && !strokeMode_ && OnFirstCorner()) return;
  ProcessStep();
}

// A press for the first corner, with nothing typed, may begin a free-hand
// stroke from the point the inference snapped it to.
void SkRectCmd::OnLButtonDown(UINT flags, POINT point) {
  helper_.EraseIndicators();
  if (stepIndex_ != 0 || shape_.widthLocked || shape_.heightLocked || shape_.angleLocked || !strokeInput_) return;
  BeginStroke(flags, point, &shape_.points[0], &collectors_[0], 0);
}

void SkRectCmd::OnLButtonUp(UINT flags, POINT point) {
  if (commandRibbon_ != nullptr) commandRibbon_->FocusCurrentField();
  helper_.EraseIndicators();
  // A move message arriving after the click with the same flags and pixel is then a repeat, and
  // does not supply the next step's point by itself.
  lastPointer_.Remember(flags, point);
  // If PlaceStroke does not take the release, it is treated as an ordinary click.
  if (strokeUnderWay_ && PlaceStroke(flags, point, kStrokeRectangle, 1, &strokeMode_, 1)) return;
  shape_.points[stepIndex_] = PointerInWorld(viewGraphics_, point);
  given_[stepIndex_] = accepted_[stepIndex_] = 1;
  helper_.LocateAt(view_, point.x, point.y, 0);
  if (stepIndex_ == 1 && OnFirstCorner()) {
    // A first side of no length gives no rectangle: the click is refused.
    MessageBeep(kSimpleBeep);
    // Only the acceptance is withdrawn: the command stays at step 1 and waits for another click.
    accepted_[1] = 0;
    return;
  }
  ProcessStep();
}

LRESULT SkRectCmd::OnRButtonUp(WPARAM keyFlags, LPARAM point) {
  const LRESULT result = SkPlace::OnRButtonUp(keyFlags, point);
  given_[0] = accepted_[0] = 0;
  return result;
}

void SkRectCmd::OnKeyDown(UINT key, UINT, UINT) {
  // One press is enough: the square stays set until Restart clears it.
  if (key == VK_SHIFT) shape_.square = 1;
}

// The pointers lead into shape_, so writing through them changes the command's state. Every kind
// other than width and height falls to the angle, so callers must first rule out the -1 of KindOf.
SkRectCmd::KeyedValue SkRectCmd::ValueOf(int kind) {
  switch (kind) {
    case kWidthKind:
      return {&shape_.width, &shape_.widthLocked};
    case kHeightKind:
      return {&shape_.height, &shape_.heightLocked};
    default:
      return {&shape_.angle, &shape_.angleLocked};
  }
}

int SkRectCmd::KindOf(int controlId) const {
  for (int kind = 0; kind < 3; ++kind) {
    // Fields the ribbon lacks are skipped, so a leftover control id cannot match.
    if (fields_[kind].present && fields_[kind].controlId == controlId) return kind;
  }
  return -1;
}

LRESULT SkRectCmd::OnValueEntered(WPARAM controlId, LPARAM) {
  const int kind = KindOf(static_cast<int>(controlId));
  if (kind < 0 || commandRibbon_ == nullptr) return 0;
  const KeyedValue keyed = ValueOf(kind);
  const double typed = commandRibbon_->GetFieldValue(fields_[kind].controlId);
  double value = typed;
  // An angle is taken as typed; a width or height is a size.
  if (kind != kAngleKind) {
    // A refused size also opens the lock, so the pointer governs that value again.
    if (!TakeKeyedLength(typed, &value)) {
      *keyed.locked = 0;
      MessageBeep(kSimpleBeep);
      return 0;
    }
    // A negative entry that was accepted is replaced in the ribbon by the size really used, so
    // that field and shape_ agree.
    if (typed < 0.0) commandRibbon_->SetFieldValueAndEntered(fields_[kind].controlId, value, 1, 1);
  }
  *keyed.value = value;
  *keyed.locked = 1;
  // The value and its lock are already stored when the listener hears of them; a failure from it
  // only holds back ProcessStep.
  if (listener_ != nullptr && FAILED(listener_->OnChildNotify(fields_[kind].controlId, value))) return 0;
  ProcessStep();
  return 0;
}

LRESULT SkRectCmd::OnValueWithdrawn(WPARAM controlId, LPARAM) {
  const int kind = KindOf(static_cast<int>(controlId));
  if (kind < 0) return 0;
  const KeyedValue keyed = ValueOf(kind);
  *keyed.value = 0.0;
  *keyed.locked = 0;
  if (commandRibbon_ != nullptr) commandRibbon_->SetFieldValueAndEntered(fields_[kind].controlId, 0.0, 0, 1);
  ProcessStep();
  return 0;
}

HRESULT SkRectCmd::SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count,
                                     const int* kinds, const int* controlIds) {
  return TakeRibbonTemplate(document, resources, templateId, count, kinds, controlIds, fields_, 3);
}

HRESULT SkRectCmd::SetPromptIds(int count, const int* stringIds) {
  // A count that prompts_ cannot hold is ignored as a whole: the old prompts stay and no failure
  // is reported.
  if (count < 0 || count > 4) return S_OK;
  SkPlace::SetPromptIds(count, stringIds);
  return LoadStrings(count, stringIds, prompts_);
}

HRESULT SkRectCmd::InputPoint(LONG pointId, double x, double y) {
  if (pointId != stepIndex_) return S_OK;
  // The base version is named on purpose: this class's own CancelPlacement calls Restart, which
  // would lose the points and values entered so far.
  SkPlace::CancelPlacement();
  shape_.points[stepIndex_] = {x, y};
  given_[stepIndex_] = accepted_[stepIndex_] = 1;
  return ProcessStep();
}

HRESULT SkRectCmd::CancelPlacement() {
  const HRESULT result = SkPlace::CancelPlacement();
  // Restart clears the flags first, so that ShowStepPrompt arrives at step 0.
  Restart();
  ShowStepPrompt();
  return result;
}
