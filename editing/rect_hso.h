// HdlSvcObjectRect2D: the handle object of rectangles ("Rect2d_HSO"). A
// corner handle moves with the opposite corner kept, a side handle moves its
// side; the centre is hidden and grabs nothing.
#pragma once

#include "editing/box_handle_hso.h"

class HdlSvcObjectRect2D : public BoxHandleHSO {
  DECLARE_DYNCREATE(HdlSvcObjectRect2D)

 public:
  HdlSvcObjectRect2D();
};
