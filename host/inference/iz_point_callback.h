// IZPointCallback: how the inference engine hands its snapped point back to
// the command that asked, which decides what the point moves.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

struct IZPointCallback : IUnknown {
  static constexpr IID iid = MakeGuid("{5C0D3B71-8A4E-4F0B-9E62-2B7D41C9A380}");
  virtual HRESULT PointChanged(const Point2d* point) = 0;

 protected:
  ~IZPointCallback() = default;
};
