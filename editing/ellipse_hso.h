// HdlSvcObjectEllipse2D: the handle object of ellipses ("Ellipse2d_HSO"). An
// axis end drags with the opposite end held (unless Shift is down), the
// point between the axes only along its ray from the centre.
#pragma once

#include "editing/conic_hso.h"

class HdlSvcObjectEllipse2D : public ConicHSO {
  DECLARE_DYNCREATE(HdlSvcObjectEllipse2D)

 public:
  HdlSvcObjectEllipse2D();

  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
};
