// What a dimension measures: the kinds, the defining points taken from the
// dimensioned elements' geometry, and the value and text those points give.
// Apart from the element so that the recompute and the file read share it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/vecmath/points_vectors.h"
#include "platform/com/unknown.h"

namespace host {

class ElementBase;

enum class DimensionKind {
  kLength,           // a line's length
  kLineAngle,        // a line's direction, counter-clockwise from the x axis
  kRadius,           // an arc's, circle's or ellipse's (major) radius; a B-spline's at its middle
  kSecondRadius,     // a whole ellipse's second radius, across its first axis
  kDiameter,         // an arc's or circle's diameter
  kArcSweep,         // an arc's sweep
  kArcLength,        // the length along an arc
  kDistance,         // between two elements
  kAngleBetween,     // between two lines
  kThreeElementAngle,  // at a vertex element, between two others
};

std::string_view DimensionKindName(DimensionKind kind);
std::optional<DimensionKind> DimensionKindNamed(std::string_view name);

// The points a dimension is laid out from, by kind: a span from `points[0]`
// to `points[1]` (length, distance); an angle at `points[0]` from the ray to
// `points[1]` counter-clockwise to the ray to `points[2]` (angles, arc
// sweep and arc length, whose arc runs between the two); a centre and a
// point on the curve (radius, diameter).
struct Measurement {
  DimensionKind kind;
  std::vector<Point2d> points;
};

// One element of a dimension, with where it was picked (for one-element
// kinds, the element's middle is taken).
struct MeasuredOperand {
  const ElementBase* element;
  Point2d pick;
  // Taken at its key point nearest the pick: a distance to a line taken so
  // is to that point, not square to the line.
  bool atKeyPoint = false;
};

// Empty when the element is of a kind this kind of dimension measures,
// whatever its geometry now (a line for a length, a conic for a radius);
// else what the kind measures.
std::string KindRefusedBy(DimensionKind kind, const ElementBase& element);

// The measurement of the elements, or nothing with the reason when the
// elements are not ones this kind measures.
std::optional<Measurement> Measure(DimensionKind kind, std::span<const MeasuredOperand> operands, std::string* why);

// Whether the points are a measurement of that kind: enough finite ones.
bool IsMeasurement(const Measurement& measurement);
// Millimetres or radians.
double MeasuredValue(const Measurement& measurement);
bool IsAngular(DimensionKind kind);
// The value as a person reads it: millimetres with up to `decimals`
// decimals, angles in degrees, a radius after "R" and a diameter after the
// diameter sign.
std::string FormatMeasuredValue(const Measurement& measurement, int decimals);
// A number as dimensions show it: at most `decimals` decimals, no trailing zeros.
std::string FormatDimensionNumber(double value, int decimals);
// The value in the units it is shown in: degrees for an angle.
double ShownMeasuredValue(const Measurement& measurement);

}  // namespace host
