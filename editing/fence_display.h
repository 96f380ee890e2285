// FenceDisplay: the select tool's fence rectangle, drawn between the press
// point and the pointer while a fence is dragged. The command refreshes the
// view after each change.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/locate/view_point.h"
#include "host/zengine/iz_view_graphics.h"

class FenceDisplay : public ZDisplayGType2d {
 public:
  // S_FALSE, and nothing shown, while the rectangle is thinner than the
  // distance tolerance either way or makes no box.
  HRESULT ShowFence(IUnknown* view, IZViewGraphics* graphics, ViewPoint press, ViewPoint pointer);
  HRESULT EraseFence(IUnknown* view);
};
