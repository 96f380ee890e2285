// IZGraphicObject: an object the views draw and locate.
#pragma once

#include "host/vecmath/range.h"
#include "platform/com/unknown.h"

struct GraphicContext;

struct IZGraphicObject : IUnknown {
  static constexpr IID iid = MakeGuid("{F25EF9B4-EE3C-46AB-9B89-9E0775FCD5A0}");
  // Draws the object through the context's output.
  virtual HRESULT Draw(GraphicContext* context) = 0;
  // The world range the object covers; margin (may be null) is not used yet.
  virtual HRESULT GetRange(Range3d* range, void* margin) = 0;

 protected:
  ~IZGraphicObject() = default;
};
