// HSOSmartFrame2D: the handle object of smart frames ("Smart2DFrame_HSO"). A
// corner lands exactly on the pointer, the opposite corner kept; the centre
// handle and the outline move the frame.
#pragma once

#include "editing/box_handle_hso.h"

class HSOSmartFrame2D : public BoxHandleHSO {
  DECLARE_DYNCREATE(HSOSmartFrame2D)

 public:
  HSOSmartFrame2D();

  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
};
