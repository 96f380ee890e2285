// KeyPointDragHSO: the handle objects whose handles are the element's own key
// points, each dragged through the relationship inference with nothing held
// in place (circles, points).
#pragma once

#include "editing/drag_hso.h"

class KeyPointDragHSO : public DragHSO {
  DECLARE_DYNAMIC(KeyPointDragHSO)

 public:
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;

 protected:
  // lastKeyPoint: the highest draggable key point; commits: whether the
  // relationships inferred at the drop are kept.
  KeyPointDragHSO(LONG lastKeyPoint, bool commits);

  HRESULT StepHandle(const HandleHit& grab, ViewPoint* pointer, Point2d world) override;
  HRESULT DropHandle(const HandleHit& grab, LONG x, LONG y, Point2d world) override;

 private:
  bool IsDraggable(LONG keyPoint) const { return keyPoint >= 0 && keyPoint <= lastKeyPoint_; }
  HRESULT UpdateKeyPoint(Point2d* world);

  LONG lastKeyPoint_;
  bool commits_;
};
