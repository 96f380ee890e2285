// Points, numbers and directions of element geometry in the saved document,
// read back with a reason for anything that is not a finite number where one
// belongs.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "host/vecmath/points_vectors.h"

namespace host {

nlohmann::json PointToJson(Point2d point);
// geometry[key] must be [x, y] of finite numbers.
bool PointFromJson(const nlohmann::json& geometry, const char* key, Point2d* point, std::string* error);
// geometry[key] must be a finite number.
bool NumberFromJson(const nlohmann::json& geometry, const char* key, double* value, std::string* error);

// A direction is saved as an angle, in [-pi, pi] for an axis and [0, 2 pi)
// for a box. The angle written is one that reads back as exactly the same
// direction, and a read angle is first brought into that range, so that a
// loaded direction saves again as the same bytes.
enum class AngleRange { kAxis, kBox };
nlohmann::json DirectionToJson(UnitVector2d direction, AngleRange range);
// geometry[key] must be a finite angle.
bool DirectionFromJson(const nlohmann::json& geometry, const char* key, AngleRange range, UnitVector2d* direction,
                       std::string* error);

}  // namespace host
