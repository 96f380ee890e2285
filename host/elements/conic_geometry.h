// What the circle, ellipse, arc and elliptical arc elements share about the
// ellipse and arc records they keep: which records are usable, what a
// transform does to them (a mirror reverses the sense), how an arc's end
// slides along its ellipse, the sense in the saved document, and the
// parameters of their getters and setters.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "host/curves2d/curve_records.h"
#include "host/elements/geometry_json.h"
#include "host/vecmath/transform2d.h"
#include "platform/com/unknown.h"

namespace host {

// Out parameters of the getters: E_POINTER for a null one.
HRESULT GivePoint2d(Point2d point, double* x, double* y);
HRESULT GiveValue(double value, double* out);
template <class Record>
HRESULT GiveRecord(const Record& record, Record* out) {
  if (out == nullptr) return E_POINTER;
  *out = record;
  return S_OK;
}

// Inputs of the setters: each stores its value and answers S_OK, or answers
// E_INVALIDARG and leaves *out as it was.
// A finite point.
HRESULT TakePoint2d(double x, double y, Point2d* out);
// A radius of IsValidRadius.
HRESULT TakeRadius(double radius, double* out);
// A finite angle, stored in [0, 2 pi).
HRESULT TakeStartAngle(double angle, double* out);
// A sweep of IsValidSweep, stored at most a full turn.
HRESULT TakeSweep(double sweep, double* out);
// A finite direction of the first axis from +x.
HRESULT TakeOrientation(double angle, UnitVector2d* out);

bool IsFinitePoint2d(Point2d point);
// Finite and above the distance tolerance.
bool IsValidRadius(double radius);
// Finite, above the angle tolerance and not above a full turn (rounding just
// above it counts as a full turn).
bool IsValidSweep(double sweep);
// The angle in [0, 2 pi).
double NormalizeAngle2d(double angle);
// The direction of an axis from +x, in (-pi, pi].
double AxisAngle(UnitVector2d axis);
// The same arc with its start angle in [0, 2 pi) and its sweep at most a
// full turn.
Arc2d NormalizeArcAngles(Arc2d arc);

// Finite centre and angles, a unit first axis, radii above the distance
// tolerance, a sweep of IsValidSweep and a sense of 0 or 1.
bool IsValidEllipseRecord(const Ellipse2d& ellipse);
bool IsValidArcRecord(const Arc2d& arc);

// The record the matrix carries. Moves, turns, uniform scales and mirrors
// map every point exactly; a mirror reverses the sense and the angles.
// Other matrices (no command makes them) keep the centre and the first
// axis's direction exact and scale both radii by the mean factor.
Ellipse2d TransformEllipseRecord(const Matrix2d& matrix, const Ellipse2d& ellipse);
Arc2d TransformArcRecord(const Matrix2d& matrix, const Arc2d& arc);

// The turn and uniform scale about fixed that takes from to to; false when
// from or to lies on fixed.
bool MakeSimilarityMatrix2d(Point2d fixed, Point2d from, Point2d to, Matrix2d* matrix);

// The ellipse angle of the conic's point seen from the centre towards
// point; false when point lies on the centre.
bool ConicAngleTowards(Point2d center, UnitVector2d axis, double a, double b, Point2d point, double* angle);

// The start (or the end) slides along the arc's ellipse to the point seen
// from the centre towards to; the other end stays. Arriving on the other end
// makes the arc a full turn. false (arc unchanged) when to is the centre or
// not finite.
bool SlideArcEnd(Arc2d* arc, bool start, Point2d to);
// The arc turns and scales about its other end until this end is at to.
// false (arc unchanged) when the arc is a full turn, to is the other end, or
// the result would be too small.
bool MoveArcEnd(Arc2d* arc, bool start, Point2d to);

// "counterclockwise" for sense 1, "clockwise" for 0.
nlohmann::json SenseToJson(std::uint8_t sense);
bool SenseFromValue(const nlohmann::json* value, std::uint8_t* sense, std::string* error);
// The checks that follow reading a number.
bool CheckedRadius(const char* key, double radius, std::string* error);
bool CheckedSweep(const char* key, double sweep, std::string* error);

// The geometry as JSON or in flat form (see geometry_json.h).
template <class Geometry>
bool SenseFromJson(const Geometry& geometry, std::uint8_t* sense, std::string* error) {
  return SenseFromValue(FieldValue(geometry, "sense"), sense, error);
}
// geometry[key] must be a radius of IsValidRadius.
template <class Geometry>
bool RadiusFromJson(const Geometry& geometry, const char* key, double* radius, std::string* error) {
  return NumberFromJson(geometry, key, radius, error) && CheckedRadius(key, *radius, error);
}
// geometry[key] must be a sweep of IsValidSweep.
template <class Geometry>
bool SweepFromJson(const Geometry& geometry, const char* key, double* sweep, std::string* error) {
  return NumberFromJson(geometry, key, sweep, error) && CheckedSweep(key, *sweep, error);
}

}  // namespace host
