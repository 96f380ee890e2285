// HdlSvcObjectBoundary2D: the handle object of boundaries ("Boundary2d_HSO").
// Handle 0 is the fill point, set anew where it is dropped (a pick on the
// outline takes it); handle 1 moves the boundary. No inference runs.
#pragma once

#include "editing/drag_hso.h"

class HdlSvcObjectBoundary2D : public DragHSO {
  DECLARE_DYNCREATE(HdlSvcObjectBoundary2D)

 public:
  HdlSvcObjectBoundary2D();

  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;

 protected:
  HRESULT StepHandle(const HandleHit& grab, ViewPoint* pointer, Point2d world) override;
  HRESULT DropHandle(const HandleHit& grab, LONG x, LONG y, Point2d world) override;

 private:
  // Set while the fill point cursor shows.
  bool fillCursorShown_ = false;
};
