// The pointer's world position and the repeated-move test.
#include "placement/pointer_input.h"

#include "framework/locate/view_conversions.h"

// Converts a pixel position to world units through the view, and drops repeated move messages by
// comparing key flags and pixel with those last remembered.
Point2d PointerInWorld(IZViewGraphics* graphics, POINT pixel) {
  const ViewPoint point{pixel.x, pixel.y};
  Point2d world{};
  ConvertViewToWorld(graphics, &point, &world);
  return world;
}

// Changed key flags at the same pixel still count as a new message.
bool LastPointerMessage::Repeats(UINT keyFlags, POINT pixel) {
  if (keyFlags == keyFlags_ && pixel.x == pixel_.x && pixel.y == pixel_.y) return true;
  Remember(keyFlags, pixel);
  return false;
}

void LastPointerMessage::Remember(UINT keyFlags, POINT pixel) {
  keyFlags_ = keyFlags;
  pixel_ = pixel;
}
