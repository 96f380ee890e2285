// Points, numbers and directions of element geometry in the saved document,
// read back with a reason for anything that is not a finite number where one
// belongs. Each reads the geometry as JSON or in flat form alike.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "host/elements/geometry_fields.h"
#include "host/vecmath/points_vectors.h"

namespace host {

// geometry[key] for a reader of a number or a text: nullptr when it is not
// there (or, in flat form, is a point).
const nlohmann::json* FieldValue(const nlohmann::json& geometry, const char* key);
const nlohmann::json* FieldValue(const GeometryFields& geometry, const char* key);

// geometry[key] whatever its shape, for a reader of lists: nullptr when it
// is not there. A point in flat form is made into `room` as its list.
const nlohmann::json* FieldJson(const nlohmann::json& geometry, const char* key, nlohmann::json& room);
const nlohmann::json* FieldJson(const GeometryFields& geometry, const char* key, nlohmann::json& room);

nlohmann::json PointToJson(Point2d point);
// geometry[key] must be [x, y] of finite numbers.
bool PointFromJson(const nlohmann::json& geometry, const char* key, Point2d* point, std::string* error);
bool PointFromJson(const GeometryFields& geometry, const char* key, Point2d* point, std::string* error);
// `value` must be [x, y] of finite numbers; `key` names it in the reason.
bool PointFromValue(const nlohmann::json* value, const char* key, Point2d* point, std::string* error);

// `value` must be a finite number; `key` names it in the reason.
bool NumberFromValue(const nlohmann::json* value, const char* key, double* number, std::string* error);
// geometry[key] must be a finite number.
template <class Geometry>
bool NumberFromJson(const Geometry& geometry, const char* key, double* value, std::string* error) {
  return NumberFromValue(FieldValue(geometry, key), key, value, error);
}

// A direction is saved as an angle, in [-pi, pi] for an axis and [0, 2 pi)
// for a box. The angle written is one that reads back as exactly the same
// direction, and a read angle is first brought into that range, so that a
// loaded direction saves again as the same bytes.
enum class AngleRange { kAxis, kBox };
nlohmann::json DirectionToJson(UnitVector2d direction, AngleRange range);
UnitVector2d DirectionFromAngle(double angle, AngleRange range);
// geometry[key] must be a finite angle.
template <class Geometry>
bool DirectionFromJson(const Geometry& geometry, const char* key, AngleRange range, UnitVector2d* direction,
                       std::string* error) {
  double angle = 0.0;
  if (!NumberFromJson(geometry, key, &angle, error)) return false;
  *direction = DirectionFromAngle(angle, range);
  return true;
}

}  // namespace host
