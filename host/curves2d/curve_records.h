// The host's 2D curve records and their kind codes: the values that elements
// hand out, display lists store by value and the curve functions work on.
#pragma once

#include <cstdint>

#include "host/vecmath/points_vectors.h"

// Kind codes, as the display lists and the element interfaces carry them.
enum CurveKind : std::uint8_t {
  kCurveKindLine = 'g',           // Line2d
  kCurveKindComplexString = 'h',  // ComplexString2d: members joined end to end
  kCurveKindBox = 'i',            // Box2d (rectangle)
  kCurveKindList = 'p',           // TypedCurve2dList: loose curves
  kCurveKindEllipse = 's',        // Ellipse2d, also a circle (equal radii)
  kCurveKindArc = 't',            // Arc2d, elliptical or circular
  kCurveKindBspline = 127,        // BspCurve2d
  kCurveKindPoint = 140,          // Point2d
  kCurveKindType145 = 0x91,       // Type145Curve2d: stored and copied only
};

// A curve record with its kind. The record's memory and what it owns come
// from the task allocator, so that either side of an interface can free it.
struct TypedCurve2d {
  void* curve;
  std::int32_t kind;  // a CurveKind in the low byte
};

// Points origin + t direction for t in [startParam, endParam]: the parameter
// is the distance from origin, so a line keeps its length under any origin.
struct Line2d {
  Point2d origin;
  UnitVector2d direction;
  double startParam;
  double endParam;
};

// center + a cos(angle) majorAxis + b sin(angle) minorAxis, the minor axis a
// quarter turn counter-clockwise of the major one. The angle is the curve
// parameter; sense (1 counter-clockwise, 0 clockwise) is the direction the
// element runs, kept for the element and for walks around loops.
struct Ellipse2d {
  Point2d center;
  UnitVector2d majorAxis;
  double majorRadius;
  double minorRadius;
  std::uint8_t sense;
};

// The part of an ellipse from startAngle over sweepAngle (0 < sweep <= 2 pi)
// in the direction of sense. Its parameter runs from 0 at the start to 1 at
// the end, in proportion to the angle.
struct Arc2d {
  Point2d center;
  UnitVector2d majorAxis;
  double majorRadius;
  double minorRadius;
  double startAngle;
  double sweepAngle;
  std::uint8_t sense;
};

// Corners origin, origin + width x, origin + width x + height y, origin +
// height y, with y a quarter turn counter-clockwise of xAxis. Width and
// height may be negative. The parameter runs 0 to 4, one unit per side.
struct Box2d {
  Point2d origin;
  UnitVector2d xAxis;
  double width;
  double height;
};

// A non-rational B-spline of order k (degree k - 1) with poleCount poles and
// poleCount + k knots, defined on [knots[k - 1], knots[poleCount]]. form 1 is
// an open curve; any other value joins the first and the last node as one
// seam (the first and last poles coincide). Orders run from 2 to
// kMaxBspOrder.
constexpr int kMaxBspOrder = 16;
struct BspCurve2d {
  Point2d* poles;
  double* knots;
  std::int32_t poleCount;
  std::int32_t knotCount;
  std::uint8_t order;
  std::uint8_t form;
};

// Members joined end to end. The parameter of member i runs from i to i + 1.
struct ComplexString2d {
  TypedCurve2d* members;
  std::int32_t count;
};

// Curves that need not touch, such as the loops of a boundary; parameters as
// for a complex string. The two flag bytes belong to the caller.
struct TypedCurve2dList {
  TypedCurve2d* curves;
  std::int32_t count;
  std::uint8_t flags[2];
};

// An opaque block of the host's that curve records may carry.
struct Type145Curve2d {
  std::int32_t byteCount;
  void* data;
};
