// IZMMpartOwner: answered by a model that owns a solid part; the part's data
// is then asked through IZMGetPartData on the same object.
#pragma once

#include "platform/com/unknown.h"

struct IZMMpartOwner : IUnknown {
  static constexpr IID iid = MakeGuid("{E11F69EE-C749-4F05-A8E7-817907E8EBC3}");

 protected:
  ~IZMMpartOwner() = default;
};
