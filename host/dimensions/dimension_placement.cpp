// Placing a dimension through a point, and its placement in the saved file.
#include "host/dimensions/dimension_placement.h"

#include <cmath>

#include "host/elements/geometry_json.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Turns a point in the drawing into a placement relative to a dimension's measured points, and
// carries that placement to and from the saved geometry. The kind decides which field is set:
// spans, angles and arc lengths take an offset, radii and diameters a direction and a jog point.
// PlacedRadiusPoint goes the other way, from direction to point. Both LoadPlacement forms share
// one template, which replaces the caller's placement only once each field has been read without
// error.
bool IsSpan(DimensionKind kind) { return kind == DimensionKind::kLength || kind == DimensionKind::kDistance; }

bool IsRadial(DimensionKind kind) {
  return kind == DimensionKind::kRadius || kind == DimensionKind::kSecondRadius || kind == DimensionKind::kDiameter;
}

// An absent field counts as success and leaves the value unset; one that is present but no finite
// number fails with a message naming the key.
template <class Geometry>
bool NumberFromJson(const Geometry& geometry, const char* key, std::optional<double>* value, std::string* error) {
  nlohmann::json room;
  const nlohmann::json* saved = FieldJson(geometry, key, room);
  if (saved == nullptr) return true;
  if (!saved->is_number() || !std::isfinite(saved->get<double>())) {
    *error = std::string("'") + key + "' must be a number";
    return false;
  }
  *value = saved->get<double>();
  return true;
}

}  // namespace

void PlaceThrough(const Measurement& m, Point2d point, DimensionPlacement* placement) {
  const std::vector<Point2d>& p = m.points;
  if (IsSpan(m.kind)) {
    const Vector2d along = p[1] - p[0];
    const double length = GetLengthVector2d(along);
    // A span this short has no usable normal, so the placement stays as it was.
    if (length <= GetDistanceTolerance()) return;
    // The perpendicular is as long as the span, hence the division. For (0, 0) to (4, 0) and the
    // point (1, 3) the offset is 12 / 4 = 3; at (1, -3) it is -3.
    placement->offset = DotVector2d(point - p[0], PerpendicularVector2d(along)) / length;
  } else if (IsRadial(m.kind)) {
    if (GetDistancePoint2d(p[0], point) <= GetDistanceTolerance()) return;
    placement->direction = std::atan2(point.y - p[0].y, point.x - p[0].x);
  } else {
    placement->offset = GetDistancePoint2d(p[0], point);
  }
}

void PlaceJogPoint(const Measurement& m, Point2d point, DimensionPlacement* placement) {
  if (IsRadial(m.kind)) placement->jogPoint = point - m.points[0];
}

Point2d PlacedRadiusPoint(const Measurement& m, const DimensionPlacement& placement) {
  const std::vector<Point2d>& p = m.points;
  if (!placement.direction) return p[1];
  // The radius is taken from the points now, so a saved direction still lands on the curve's
  // circle after its size changes.
  const double radius = GetDistancePoint2d(p[0], p[1]);
  return p[0] + CreateVector2d(radius * std::cos(*placement.direction), radius * std::sin(*placement.direction));
}

void SavePlacement(const DimensionPlacement& placement, nlohmann::json* geometry) {
  if (placement.offset) (*geometry)["offset"] = *placement.offset;
  if (placement.direction) (*geometry)["direction"] = *placement.direction;
  if (placement.jog) (*geometry)["jog"] = true;
  if (placement.jogPoint) (*geometry)["jogPoint"] = PointToJson(Point2d{placement.jogPoint->x, placement.jogPoint->y});
}

namespace {

// The saved geometry as JSON or in flat form alike.
template <class Geometry>
bool ReadPlacement(const Geometry& geometry, DimensionPlacement* placement, std::string* error) {
  nlohmann::json room;
  DimensionPlacement read;
  if (!NumberFromJson(geometry, "offset", &read.offset, error) ||
      !NumberFromJson(geometry, "direction", &read.direction, error)) {
    return false;
  }
  if (const nlohmann::json* jog = FieldJson(geometry, "jog", room); jog != nullptr) {
    if (!jog->is_boolean()) {
      *error = "'jog' must be true or false";
      return false;
    }
    read.jog = jog->get<bool>();
  }
  if (FieldJson(geometry, "jogPoint", room) != nullptr) {
    Point2d point{};
    if (!PointFromJson(geometry, "jogPoint", &point, error)) return false;
    // Saved in the form of a point, but it is a vector from the centre.
    read.jogPoint = CreateVector2d(point.x, point.y);
  }
  *placement = read;
  return true;
}

}  // namespace

bool LoadPlacement(const nlohmann::json& geometry, DimensionPlacement* placement, std::string* error) {
  return ReadPlacement(geometry, placement, error);
}

bool LoadPlacement(const GeometryFields& geometry, DimensionPlacement* placement, std::string* error) {
  return ReadPlacement(geometry, placement, error);
}

}  // namespace host
