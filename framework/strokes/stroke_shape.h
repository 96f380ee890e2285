// The recogniser's intermediate record of a shape found in a stroke, and the
// shape fitters that have files of their own: the rectangle test and the
// dedicated ellipse and B-spline fitters.
#pragma once

#include <optional>

#include "framework/strokes/fit_circle.h"
#include "framework/strokes/recognized_curve.h"
#include "framework/strokes/view_mapping.h"
#include "host/curves2d/curve_records.h"

// A shape in view pixels, converted to a world curve at the end.
struct StrokeShape {
  int kind = 0;      // a StrokeKind
  Point2d first{};   // line, arc: start; circle, ellipse: centre; rectangle: a corner
  Point2d second{};  // line: end; arc: a point it passes; rectangle: the opposite corner
  Point2d third{};   // arc: end
  double value = 0;  // circle: radius (pixels); ellipse: axis ratio; rectangle: world angle
  Vector2d axis{};   // ellipse: the major axis in world units
};

// A stroke whose points stray from its circle by less than this share of
// the radius, on average, is round: a circle, never a rectangle.
constexpr double kRoundShare = 0.04;

// The rectangle a stroke draws, judged by its straight sides. minSides: how
// many sides must be drawn (1 allows the bounding box of any stroke);
// snapRightAngles snaps the sides first; circle is the stroke's circle fit,
// whose sweep tells a closed stroke from an open one.
std::optional<StrokeShape> FindRectangle(const ViewPoint points[], int n, int minSides, bool snapRightAngles,
                                         const std::optional<CircleFit>& circle, const ViewMapping& mapping);
// The box of the stroke's extent; none for fewer than 5 points or a
// straight stroke along a pixel axis.
std::optional<StrokeShape> FallbackRectangle(const ViewPoint points[], int n, const ViewMapping& mapping);

std::optional<StrokeShape> FitEllipse(const ViewPoint points[], int n, const ViewMapping& mapping);

// The smoothed curve through the stroke, in world units: the approximation
// within the mean point spacing of the interpolating curve. extended passes
// over points closer than that spacing before interpolating.
std::optional<BspCurve2d> FitBspline(const ViewPoint points[], int n, bool extended, const ViewMapping& mapping);

// The stroke is straight within the tolerance (pixels).
bool IsStraightStroke(const ViewPoint points[], int n, double tolerance);
