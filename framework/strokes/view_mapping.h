// The view's map from pixels to world, taken once per stroke: the fits work
// in pixels with fractions, which the view's own conversion of whole pixels
// cannot carry.
#pragma once

#include <optional>

#include "framework/strokes/stroke_piece.h"
#include "host/zengine/iz_view_graphics.h"

class ViewMapping {
 public:
  // None when the view does not convert points.
  static std::optional<ViewMapping> Of(IZViewGraphics* view);

  Point2d ToWorld(Point2d pixel) const;
  Point2d ToWorld(ViewPoint pixel) const { return ToWorld(ToPoint2d(pixel)); }
  // The world length of a distance of view pixels.
  double LengthToWorld(double pixels) const;
  // The world direction (radians) of a direction between two pixel points.
  double WorldAngle(Point2d from, Point2d to) const;

 private:
  Point2d origin_{};
  Vector2d perPixelX_{};
  Vector2d perPixelY_{};
};

// False when a point lies outside the client area of the view's window (a
// stroke that ran off the view); true when the view has no window to ask.
bool StrokeStaysInView(IZViewGraphics* view, const ViewPoint points[], int n);
