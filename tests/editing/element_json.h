// Elements in their saved form, for tests that load a document of them.
#pragma once

#include <nlohmann/json.hpp>

// Builds elements in their saved form, each with owner 0 and one fixed style; the line and circle
// builders add only their geometry.
inline nlohmann::json ElementJson(int id, const char* kind, nlohmann::json geometry) {
  return {{"id", id},
          {"kind", kind},
          {"owner", 0},
          {"style", {{"name", "Normal"}, {"color", 0}, {"width", 0.0}, {"dash", 0}}},
          {"geometry", std::move(geometry)}};
}
inline nlohmann::json LineJson(int id, double x0, double y0, double x1, double y1) {
  return ElementJson(id, "line", {{"start", {x0, y0}}, {"end", {x1, y1}}});
}
// Orientation and sense are fixed, so test circles differ only in centre and radius.
inline nlohmann::json CircleJson(int id, double x, double y, double radius) {
  return ElementJson(id, "circle",
                     {{"center", {x, y}}, {"orientation", 0.0}, {"radius", radius}, {"sense", "counterclockwise"}});
}
