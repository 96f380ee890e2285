// HdlSvcObjectEllipArc2D: the handle object of elliptical arcs
// ("EllipArc2d_HSO"). Its own key points drag through the inference; the mid
// point keeps to its ray from the centre, along a construction line. While a drag lasts, lines from the centre to the ends (and the
// construction line) are shown.
#pragma once

#include "editing/conic_hso.h"
#include "framework/display/display_gtype2d.h"

class HdlSvcObjectEllipArc2D : public ConicHSO {
  DECLARE_DYNCREATE(HdlSvcObjectEllipArc2D)

 public:
  HdlSvcObjectEllipArc2D();

  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT DrawHandles() override;
  HRESULT EraseHandles() override;
  HRESULT HideHandleMarks(LONG reserved) override;

  const ZDisplayGType2d& constructionLines() const { return construction_; }

 private:
  HRESULT DrawConstructionLines();

  ZDisplayGType2d construction_;
};
