// HdlSvcObjectDefault2D: the handle object of kinds without one of their own
// ("Default2d_HSO"). A dragged key point follows the pointer exactly, with
// no inference (key point 0 moves at the release); a body grab on a member
// of a located element moves every operand.
#pragma once

#include "editing/drag_hso.h"

class HdlSvcObjectDefault2D : public DragHSO {
  DECLARE_DYNCREATE(HdlSvcObjectDefault2D)

 public:
  HdlSvcObjectDefault2D();

  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;

 protected:
  HRESULT StepHandle(const HandleHit& grab, ViewPoint* pointer, Point2d world) override;
  HRESULT DropHandle(const HandleHit& grab, LONG x, LONG y, Point2d world) override;

 private:
  // The first operand among the members of the first top-level element located.
  HRESULT HitMember(LONG x, LONG y, HandleHit* out);
  HRESULT SetGrabbedKeyPoint(const HandleHit& grab, Point2d world);
};
