// HdlSvcObjectGroup: the handle object of groups ("Group_HSO"). The box
// handles reshape the group's members; the centre handle moves the group.
#pragma once

#include "editing/box_handle_hso.h"

class HdlSvcObjectGroup : public BoxHandleHSO {
  DECLARE_DYNCREATE(HdlSvcObjectGroup)

 public:
  HdlSvcObjectGroup();

  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
};
