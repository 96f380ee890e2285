// DragHSO: the drag the handle objects share, on HSOBase: who takes part,
// the steps and the drop, in which a body grab moves every operand and a
// handle grab goes to the derived object, and the element held from the
// press to the release. The held element is a counted reference, forgotten
// as soon as it stops being an operand, so a drag never works on a deleted one.
#pragma once

#include "editing/hso_base.h"

class DragHSO : public HSOBase {
  DECLARE_DYNAMIC(DragHSO)

 public:
  HRESULT Activate(LONG flags) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;
  HRESULT RemoveOperand(IUnknown* element) override;
  HRESULT RemoveAllOperands() override;
  HRESULT ResetDrag() override;
  HRESULT ReleaseOperandData() override;
  // A step to the last view point changes nothing; the derived object moves
  // a grabbed handle (StepHandle) only with handles shown.
  HRESULT DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  // The handle's last move (DropHandle) unless the handle never moved, then
  // the inference reset; the held element goes in every case.
  HRESULT Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;

 protected:
  DragHSO() = default;

  // Whose grabs a drag of this object answers besides its own operands' handles.
  enum class OtherGrabs { kNone, kBodies };
  // S_FALSE when this object takes no part: no operands, or with handles
  // shown a grab on another element (but for its body, with kBodies).
  // Otherwise the drag starts at (x, y) (a body grab makes it a body drag),
  // and with Alt alone the operands let go of their relationships first.
  HRESULT StartDrag(const HandleHit& grab, LONG flags, LONG x, LONG y, OtherGrabs others);
  // pointer: where the step leaves the last view point, which the object may move.
  virtual HRESULT StepHandle(const HandleHit& grab, ViewPoint* pointer, Point2d world) = 0;
  virtual HRESULT DropHandle(const HandleHit& grab, LONG x, LONG y, Point2d world) = 0;
  // Holds the grabbed element when it is an operand; null otherwise.
  void HoldGrabbed(IUnknown* element);
  // Called before the held element is let go of.
  virtual void ForgetHeld() {}
};
