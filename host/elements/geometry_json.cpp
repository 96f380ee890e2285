// Reading and writing geometry values of saved documents.
#include "host/elements/geometry_json.h"

#include <cmath>

namespace host {
namespace {

bool FiniteNumber(const nlohmann::json& value, double* out) {
  if (!value.is_number()) return false;
  *out = value.get<double>();
  return std::isfinite(*out);
}

}  // namespace

nlohmann::json PointToJson(Point2d point) { return nlohmann::json::array({point.x, point.y}); }

bool PointFromJson(const nlohmann::json& geometry, const char* key, Point2d* point, std::string* error) {
  const auto found = geometry.is_object() ? geometry.find(key) : geometry.end();
  if (found == geometry.end() || !found->is_array() || found->size() != 2 || !FiniteNumber((*found)[0], &point->x) ||
      !FiniteNumber((*found)[1], &point->y)) {
    *error = std::string("'") + key + "' must be a point [x, y] of finite numbers";
    return false;
  }
  return true;
}

bool NumberFromJson(const nlohmann::json& geometry, const char* key, double* value, std::string* error) {
  const auto found = geometry.is_object() ? geometry.find(key) : geometry.end();
  if (found == geometry.end() || !FiniteNumber(*found, value)) {
    *error = std::string("'") + key + "' must be a finite number";
    return false;
  }
  return true;
}

}  // namespace host
