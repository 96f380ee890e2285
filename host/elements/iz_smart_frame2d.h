// IZSmartFrame2d: a smart frame, a rectangular frame shown by its outline.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

struct IZSmartFrame2d : IUnknown {
  static constexpr IID iid = MakeGuid("{C85B6CC9-4223-4863-8FCC-0989C269B3B5}");
  // The frame's outline as a box record.
  virtual HRESULT GetFrameBox(Box2d* box) = 0;

 protected:
  ~IZSmartFrame2d() = default;
};
