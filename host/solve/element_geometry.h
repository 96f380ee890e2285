// What inference and solving read of an element: key point positions and
// kinds, nearest points with the tangent there, and the line, circle or
// centre a curve has. One place, so that searching and solving measure alike.
#pragma once

#include <cmath>
#include <optional>
#include <vector>

#include "host/curves2d/curve_records.h"
#include "host/elements/element_base.h"

namespace host {

// Which of the user's key point switches offers a key point.
enum class KeyPointRole { kEnd, kMid, kCenter };

struct ClassifiedKeyPoint {
  LONG index;
  Point2d point;
  KeyPointRole role;
};

std::optional<Point2d> KeyPointPosition(const ElementBase& element, LONG index);
// The key points a cursor may connect to; whole-element grips are left out.
std::vector<ClassifiedKeyPoint> ClassifiedKeyPoints(const ElementBase& element);

struct NearestPoint {
  Point2d point;
  Vector2d tangent;  // unit length; zero where the curve has no direction
  double distance;
};
// Curves plainly farther than within are not searched: null when all are.
std::optional<NearestPoint> NearestPointOn(const ElementBase& element, Point2d to, double within = HUGE_VAL);
// True when the curve is plainly farther than distance from the point, told
// from its centre and radii alone; false when that cannot tell (a line or a
// B-spline), so that the exact measure decides.
bool CurvePlainlyFarther(const TypedCurve2d& curve, Point2d point, double distance);

// The element's single straight piece, or its circle (a circular arc's full circle).
std::optional<Line2d> LineOf(const ElementBase& element);
struct Circle {
  Point2d center;
  double radius;
};
std::optional<Circle> CircleOf(const ElementBase& element);
// The centre of a circle, circular or elliptical arc, or ellipse.
std::optional<Point2d> CenterOf(const ElementBase& element);

// An angle brought into (-pi, pi].
double WrapAngle(double angle);

}  // namespace host
