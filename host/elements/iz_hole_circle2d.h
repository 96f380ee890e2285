// IZHoleCircle2d: the hole circle, a 2D element marking where a hole
// feature drills: a centre and up to three diameters.
#pragma once

#include "platform/com/unknown.h"

// The hole circle's geometry record.
struct HoleCircleData {
  double centerX;
  double centerY;
  double size1;  // the hole's diameter
  double size2;  // the thread's nominal diameter, -1.0 when not used
  double size3;  // a further diameter chosen by the hole kind, -1.0 when not used
};

struct IZHoleCircle2d : IUnknown {
  static constexpr IID iid = MakeGuid("{6A1E4F3B-9C27-4D58-8E0B-3F5A7C2D91E4}");
  virtual HRESULT GetGeometry(HoleCircleData* data) = 0;
  // E_INVALIDARG for a first size that is no usable diameter.
  virtual HRESULT SetGeometry(const HoleCircleData* data) = 0;

 protected:
  ~IZHoleCircle2d() = default;
};
