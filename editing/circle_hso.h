// HdlSvcObjectCircle2D: the handle object of circles ("Circle2d_HSO"). The
// centre and the radius handle are dragged through the inference, whose
// glyphs show during the drag; a circle drag keeps no relationship.
#pragma once

#include "editing/key_point_drag_hso.h"

class HdlSvcObjectCircle2D : public KeyPointDragHSO {
  DECLARE_DYNCREATE(HdlSvcObjectCircle2D)

 public:
  HdlSvcObjectCircle2D();

  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
};
