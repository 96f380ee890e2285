// HdlSvcObjectLine2D: the handle object of lines ("Line2d_HSO"). It reports
// hits on a line's two end handles or its body, drags an end with the
// inference snapping it while the other end stays put, and drags the bodies
// of every selected line together.
#pragma once

#include "editing/hso_base.h"

class HdlSvcObjectLine2D : public HSOBase {
  DECLARE_DYNCREATE(HdlSvcObjectLine2D)

 public:
  HdlSvcObjectLine2D();

  HRESULT Activate(LONG flags) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;
  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT ResetDrag() override;
  HRESULT ReleaseOperandData() override;

  int angleRelationHeld() const { return angleRelationFlag_; }

 private:
  // Moves the dragged end to the pointer through the inference.
  HRESULT UpdateDraggedEnd(Point2d* world);

  LONG angleRelationId_ = 0;
  int angleRelationFlag_ = 0;
  // Where the held end of a Shift drag is, and the angle kept from it.
  Point2d heldEnd_{0.0, 0.0};
  double keptAngle_ = 0.0;
};
