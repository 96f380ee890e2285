// IZDynamicPoint: points another object reads and moves by index; elements
// answer their handles, and commands and handle objects answer the points
// they compute.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

// The flags a command answers for the point the pointer drives: the host
// reads them; nothing in the commands does.
inline constexpr LONG kCommandDrivenPoint = 0x8000;

struct IZDynamicPoint : IUnknown {
  static constexpr IID iid = MakeGuid("{2C8C4DC1-6376-453C-8679-428918A109B8}");
  virtual HRESULT GetCount(LONG* count) = 0;
  // state 0: no point at the index.
  virtual HRESULT GetPoint(LONG index, Point3d* point, LONG* flags, LONG* state) = 0;
  virtual HRESULT SetPoint(LONG index, const Point3d* point) = 0;

 protected:
  ~IZDynamicPoint() = default;
};
