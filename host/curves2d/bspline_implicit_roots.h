// Where a B-spline meets a line or a conic, found from the implicit form of
// the line or conic: along each span that form is a polynomial whose
// Bernstein coefficients bound it, so spans and halves of spans that cannot
// come within tolerance are dropped without evaluating anything.
#pragma once

#include <vector>

#include "host/curves2d/curve_records.h"

// A line (origin, direction) or a conic (centre, major axis, radii) whose
// value at a point is a polynomial in the point: for a line the signed
// distance, for a conic ((x / a)^2 + (y / b)^2 - 1) min(a, b) / 2 in its
// frame, which near the conic is about the distance to it.
struct ImplicitForm2d {
  bool isLine;
  Point2d origin;
  UnitVector2d axis;
  double majorRadius;  // conics only
  double minorRadius;
};

// A point of the curve where the value vanishes (crossing: the value
// changes sign there) or comes nearest zero within the band (touching; the
// caller checks the true distance).
struct ImplicitRoot2d {
  double param;
  Point2d point;
  bool crossing;
};

// The roots in order along the curve, the curve's ends among them when they
// lie within band. *lying becomes true when the whole curve lies within band
// of the form, and roots then holds the two ends. A touching stretch gives
// one root. An invalid curve: kCurveInvalidArgument.
int FindImplicitRootsOnBspline(const BspCurve2d* curve, const ImplicitForm2d& form, double band,
                               std::vector<ImplicitRoot2d>* roots, bool* lying);
