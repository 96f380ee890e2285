// HdlSvcObjectText2D: the handle object of texts ("Text2d_HSO"). A text is
// hit near the outline of its turned box; a press inside the box, off the
// outline and the handles, is no drag but the place to edit the text, shown
// by the I-beam cursor.
#pragma once

#include "editing/drag_hso.h"

class HdlSvcObjectText2D : public DragHSO {
  DECLARE_DYNCREATE(HdlSvcObjectText2D)

 public:
  HdlSvcObjectText2D();

  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT SetHandleCursor(HandleHit* hit) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;

  int onBorder() const { return onBorder_; }

 protected:
  HRESULT StepHandle(const HandleHit& grab, ViewPoint* pointer, Point2d world) override;
  HRESULT DropHandle(const HandleHit& grab, LONG x, LONG y, Point2d world) override;

 private:
  HRESULT SetGrabbedKeyPoint(const HandleHit& grab, Point2d world);
  // A body hit inside the box and off its outline.
  bool InsideOffOutline(const HandleHit& hit) const { return hit.keyPoint == kWholeElement && onBorder_ == 0; }

  int onBorder_ = 0;
};
