// IZGraphicOutput: a device's output as a graphic context holds it. Curves
// reach the device through the same object's IZGeometryDraw.
#pragma once

#include "platform/com/unknown.h"

struct IZGraphicOutput : IUnknown {
  static constexpr IID iid = MakeGuid("{5D3A8E21-7C4B-4F19-9A62-0B8E4D17C3F5}");

 protected:
  ~IZGraphicOutput() = default;
};
