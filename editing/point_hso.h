// HdlSvcObjectPoint2D: the handle object of point elements ("Point2d_HSO").
// A point is all handle: a pick near it drags the point itself through the
// inference, and the relationships inferred at the drop stay.
#pragma once

#include "editing/key_point_drag_hso.h"

class HdlSvcObjectPoint2D : public KeyPointDragHSO {
  DECLARE_DYNCREATE(HdlSvcObjectPoint2D)

 public:
  HdlSvcObjectPoint2D();

  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
};
