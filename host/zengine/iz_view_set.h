// IZViewSet: the views shown together; redrawn as one.
#pragma once

#include "platform/com/unknown.h"

struct IZViewSet : IUnknown {
  static constexpr IID iid = MakeGuid("{0B5D2F95-F0AF-476A-A111-3C479D111833}");
  // Redraws every view of the set; flags 0 redraws what changed.
  virtual HRESULT Update(LONG flags) = 0;

 protected:
  ~IZViewSet() = default;
};
