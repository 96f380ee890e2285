// Points and numbers of element geometry in the saved document, read back
// with a reason for anything that is not a finite number where one belongs.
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

}  // namespace host
