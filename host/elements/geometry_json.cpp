// Reading and writing geometry values of saved documents.
#include "host/elements/geometry_json.h"

#include <cmath>
#include <numbers>

namespace host {
namespace {

// Turns points and directions into JSON and reads points, numbers and directions back. Overloads
// for a JSON object and for GeometryFields let a reader work on either form, and a failed read
// returns false with a message naming the key. A direction is saved as one angle, chosen where
// possible so that reading it gives exactly the same components.
bool FiniteNumber(const nlohmann::json& value, double* out) {
  if (!value.is_number()) return false;
  *out = value.get<double>();
  return std::isfinite(*out);
}

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Angles next to the first reading tried for one that gives the direction back.
constexpr int kAngleSteps = 4;

double IntoRange(double angle, AngleRange range) {
  // An axis angle lands between -pi and pi, other angles from 0 up to but not including 2 pi: 3 pi
  // / 2 becomes -pi / 2 for an axis and stays as it is otherwise.
  if (range == AngleRange::kAxis) return std::remainder(angle, kTwoPi);
  angle = std::fmod(angle, kTwoPi);
  if (angle < 0.0) angle += kTwoPi;
  return angle >= kTwoPi ? 0.0 : angle;  // -tiny + 2 pi rounds to 2 pi
}

bool GivesBack(double angle, UnitVector2d direction) {
  const UnitVector2d read = CreateUnitVector2dFromAngle(angle);
  return read.x == direction.x && read.y == direction.y;
}

}  // namespace

nlohmann::json DirectionToJson(UnitVector2d direction, AngleRange range) {
  const double reading = IntoRange(std::atan2(direction.y, direction.x), range);
  double below = reading;
  double above = reading;
  // Step 0 tries the reading itself, then up to four neighbouring doubles on each side, nearest
  // first, since atan2 followed by sine and cosine can miss by a last bit.
  for (int step = 0; step <= kAngleSteps; ++step) {
    if (GivesBack(below, direction)) return below;
    if (GivesBack(above, direction)) return above;
    below = std::nextafter(below, -HUGE_VAL);
    above = std::nextafter(above, HUGE_VAL);
  }
  return reading;  // a direction no angle gives exactly: it was not read from one
}

UnitVector2d DirectionFromAngle(double angle, AngleRange range) {
  return CreateUnitVector2dFromAngle(IntoRange(angle, range));
}

nlohmann::json PointToJson(Point2d point) { return nlohmann::json::array({point.x, point.y}); }

const nlohmann::json* FieldValue(const nlohmann::json& geometry, const char* key) {
  // Geometry that is not an object is treated like one lacking the key.
  const auto found = geometry.is_object() ? geometry.find(key) : geometry.end();
  return found != geometry.end() ? &*found : nullptr;
}

const nlohmann::json* FieldValue(const GeometryFields& geometry, const char* key) {
  const GeometryFields::Field* field = geometry.Find(key);
  // A point also answers null, as its coordinates are held apart and no single JSON value exists
  // to point at.
  return field != nullptr && field->shape == GeometryFields::Shape::kValue ? &field->value : nullptr;
}

const nlohmann::json* FieldJson(const nlohmann::json& geometry, const char* key, nlohmann::json&) {
  return FieldValue(geometry, key);
}

const nlohmann::json* FieldJson(const GeometryFields& geometry, const char* key, nlohmann::json& room) {
  const GeometryFields::Field* field = geometry.Find(key);
  if (field == nullptr || field->shape == GeometryFields::Shape::kValue) return field != nullptr ? &field->value : nullptr;
  // Only a point is built into the caller's room, so the result is good only while that room lives
  // unchanged.
  room = nlohmann::json::array({field->value, field->y});
  return &room;
}

bool PointFromJson(const nlohmann::json& geometry, const char* key, Point2d* point, std::string* error) {
  return PointFromValue(FieldValue(geometry, key), key, point, error);
}

bool PointFromValue(const nlohmann::json* value, const char* key, Point2d* point, std::string* error) {
  // The coordinates are written as they are checked: [1, "a"] fails with x already set to 1, so
  // the point means nothing after false.
  if (value == nullptr || !value->is_array() || value->size() != 2 || !FiniteNumber((*value)[0], &point->x) ||
      !FiniteNumber((*value)[1], &point->y)) {
    *error = std::string("'") + key + "' must be a point [x, y] of finite numbers";
    return false;
  }
  return true;
}

bool PointFromJson(const GeometryFields& geometry, const char* key, Point2d* point, std::string* error) {
  const GeometryFields::Field* found = geometry.Find(key);
  // The point shape promises two unstructured values, not numbers, so each is still checked.
  if (found == nullptr || found->shape != GeometryFields::Shape::kPoint || !FiniteNumber(found->value, &point->x) ||
      !FiniteNumber(found->y, &point->y)) {
    *error = std::string("'") + key + "' must be a point [x, y] of finite numbers";
    return false;
  }
  return true;
}

bool NumberFromValue(const nlohmann::json* value, const char* key, double* number, std::string* error) {
  // A missing field fails just as a value of the wrong type does.
  if (value == nullptr || !FiniteNumber(*value, number)) {
    *error = std::string("'") + key + "' must be a finite number";
    return false;
  }
  return true;
}

}  // namespace host
