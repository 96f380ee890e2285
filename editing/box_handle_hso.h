// BoxHandleHSO: the handle objects of the kinds drawn round a box, whose
// handles are set straight on the element through its dynamic points with
// no inference snapping them (rectangles, groups, smart frames). A handle
// grab on another element takes no part; a body grab on any moves every operand.
#pragma once

#include "editing/drag_hso.h"

// A rectangle's or a group's corners and side middles; its centre is no
// handle of these drags.
inline constexpr LONG kLastBoxHandle = 7;

class BoxHandleHSO : public DragHSO {
  DECLARE_DYNAMIC(BoxHandleHSO)

 public:
  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;

 protected:
  // lastHandle: the highest handle set on the element; those above grab nothing.
  explicit BoxHandleHSO(LONG lastHandle);

  HRESULT StepHandle(const HandleHit& grab, ViewPoint* pointer, Point2d world) override;
  HRESULT DropHandle(const HandleHit& grab, LONG x, LONG y, Point2d world) override;

 private:
  // Announces the change and sets the grabbed handle on the held element.
  HRESULT SetHandle(Point2d world);
  bool IsHandle(LONG keyPoint) const { return keyPoint >= 0 && keyPoint <= lastHandle_; }

  LONG lastHandle_;
};
