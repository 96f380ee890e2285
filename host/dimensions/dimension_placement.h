// Where the user put a dimension: kept relative to its measured points, so
// that the dimension follows them when they move. Unset values lay the
// dimension out as it is laid out by default.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "host/dimensions/dimension_measure.h"
#include "host/elements/geometry_fields.h"

namespace host {

struct DimensionPlacement {
  // Spans: the signed distance of the dimension line along the left normal
  // of first to second point; angles and arc lengths: the arc's radius.
  std::optional<double> offset;
  // Radii and diameters: the direction from the centre, radians.
  std::optional<double> direction;
  bool jog = false;
  // A jogged radius bends here; relative to the centre.
  std::optional<Vector2d> jogPoint;
};

// The placement that makes the dimension pass through point: its dimension
// line for a span, its arc for an angle, its leader towards it for a radius.
void PlaceThrough(const Measurement& measurement, Point2d point, DimensionPlacement* placement);
void PlaceJogPoint(const Measurement& measurement, Point2d point, DimensionPlacement* placement);

// The point on the measured curve a radius or diameter points at.
Point2d PlacedRadiusPoint(const Measurement& measurement, const DimensionPlacement& placement);

// Into and out of the dimension's saved geometry: "offset", "direction",
// "jog" and "jogPoint", each only when set; all optional on reading.
void SavePlacement(const DimensionPlacement& placement, nlohmann::json* geometry);
bool LoadPlacement(const nlohmann::json& geometry, DimensionPlacement* placement, std::string* error);
bool LoadPlacement(const GeometryFields& geometry, DimensionPlacement* placement, std::string* error);

}  // namespace host
