// What the placement commands share of the pointer: its position in world
// units, and the last move, so that a repeated move message is dropped.
#pragma once

#include "host/vecmath/points_vectors.h"
#include "host/zengine/iz_view_graphics.h"
#include "platform/win32/types.h"

Point2d PointerInWorld(IZViewGraphics* graphics, POINT pixel);

class LastPointerMessage {
 public:
  // True when the message repeats the last one; else it becomes the last.
  bool Repeats(UINT keyFlags, POINT pixel);
  void Remember(UINT keyFlags, POINT pixel);
  POINT pixel() const { return pixel_; }

 private:
  UINT keyFlags_ = 0;
  POINT pixel_{-500, -500};
};
