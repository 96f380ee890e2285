// The records of a segmented stroke: the view-pixel points a stroke is drawn
// with, and the line, arc and circle pieces it is cut into. Shared by the
// fits, the segmentation and the recogniser, so they live apart from all three.
#pragma once

#include "framework/locate/view_point.h"
#include "host/vecmath/points_vectors.h"

inline Point2d ToPoint2d(ViewPoint p) { return Point2d{static_cast<double>(p.x), static_cast<double>(p.y)}; }

enum class PieceType { kLine = 1, kArc = 2, kCircle = 3 };

// Which piece kinds a segmentation may produce (bits).
constexpr int kSegmentLines = 1;
constexpr int kSegmentArcs = 2;

// One piece of a segmented stroke, in view pixels. Geometry is kept in
// doubles: the junction repairs move end points and centres several times,
// and rounding each step to whole pixels would let the errors add up.
struct FitPiece {
  PieceType type = PieceType::kLine;
  int pointCount = 0;
  int firstIndex = 0;  // stroke point indexes; a closing join may wrap them
  int lastIndex = 0;
  bool removed = false;  // an arc merged into the arc before it
  bool closed = false;   // first piece only: the stroke ends where it began
  Point2d start{};
  Point2d end{};
  Point2d middle{};  // arcs: a point the arc passes through
  Point2d centre{};
  double radius = 0.0;
  double startAngle = 0.0;  // degrees, from the centre to the start point
  double sweep = 0.0;       // degrees, signed: positive turns towards +y
};
