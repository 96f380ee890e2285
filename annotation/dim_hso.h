// HdlSvcObjectDim2D: the handle object of dimensions ("Dim2d_HSO"). Its
// handles are the dimensions' own points; a press on a selected dimension
// away from them hands the drag to the dimension, which moves its placement
// or its jog point with the pointer.
#pragma once

#include "editing/hso_base.h"

class HdlSvcObjectDim2D : public HSOBase {
  DECLARE_DYNCREATE(HdlSvcObjectDim2D)

 public:
  HdlSvcObjectDim2D();

  HRESULT Activate(LONG flags) override;
  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT ResetDrag() override;
  HRESULT ReleaseOperandData() override;
  void GetResourceInstance(HINSTANCE* instance) override;

  LONG dragContext() const { return dragContext_; }

 private:
  // The dimension's own drag to the world point, when it gave a context.
  HRESULT DragDimensionTo(const HandleHit& grab, LONG flags, Point2d world);

  LONG dragContext_ = 0;
};
