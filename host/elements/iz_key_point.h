// IZKeyPoint: an element's curves, handed out as typed curve records.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

struct IZKeyPoint : IUnknown {
  static constexpr IID iid = MakeGuid("{31E8682F-82E9-4446-B4F9-8B611F7BE6B7}");
  // A new array of *count curves; the array and every record come from the
  // task allocator and belong to the caller.
  virtual HRESULT GetTypedCurves(LONG* count, TypedCurve2d** curves, LONG mode, LONG reserved) = 0;

 protected:
  ~IZKeyPoint() = default;
};
