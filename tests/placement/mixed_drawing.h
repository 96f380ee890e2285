// A document of many elements of the common kinds and of every size a user
// draws (lines, arcs, circles, ellipses, B-splines and dimensions of the
// lines; 0.5 mm to 500 mm), scattered over a square: the drawing that
// pointer-move tests and benchmarks work over.
#pragma once

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace drawing_fixture {

// Numbers in [0, 1) from a fixed sequence, the same on every machine.
class Scatter {
 public:
  explicit Scatter(std::uint64_t seed) : state_(seed) {}
  double Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }

 private:
  std::uint64_t state_;
};

// count elements (the first id is firstId) in the square from (low, low) to
// (low + side, low + side); every sixth element dimensions the line before it.
inline nlohmann::json MixedElements(int count, double low, double side, int firstId = 1, std::uint64_t seed = 17) {
  const nlohmann::json style = {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}};
  Scatter scatter(seed);
  nlohmann::json elements = nlohmann::json::array();
  nlohmann::json lastLine;
  int lastLineId = 0;
  for (int i = 0; i < count; ++i) {
    const int id = firstId + i;
    const double x = low + side * scatter.Next();
    const double y = low + side * scatter.Next();
    const double size = 0.5 * std::pow(1000.0, scatter.Next());  // 0.5 mm to 500 mm, as many of each order
    const double turn = 6.283185307179586 * scatter.Next();
    nlohmann::json element = {{"id", id}, {"owner", 0}, {"style", style}};
    switch (i % 6) {
      case 0:
        element["kind"] = "line";
        element["geometry"] = {{"start", {x, y}}, {"end", {x + size * std::cos(turn), y + size * std::sin(turn)}}};
        lastLine = element["geometry"];
        lastLineId = id;
        break;
      case 1:
        element["kind"] = "arc";
        element["geometry"] = {{"center", {x, y}},     {"radius", size / 2},   {"sense", "counterclockwise"},
                               {"startAngle", turn}, {"sweepAngle", 2.0}};
        break;
      case 2:
        element["kind"] = "circle";
        element["geometry"] = {{"center", {x, y}}, {"orientation", 0.0}, {"radius", size / 2}, {"sense", "counterclockwise"}};
        break;
      case 3:
        element["kind"] = "ellipse";
        element["geometry"] = {{"center", {x, y}},           {"orientation", turn},
                               {"primaryRadius", size / 2}, {"secondaryRadius", size / 5},
                               {"sense", "counterclockwise"}};
        break;
      case 4:
        element["kind"] = "bspline";
        element["geometry"] = {{"form", 1},
                               {"knots", {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}},
                               {"order", 4},
                               {"poles", {{x, y}, {x + size / 3, y + size / 3}, {x + 2 * size / 3, y - size / 4}, {x + size, y}}}};
        break;
      default: {
        const nlohmann::json& start = lastLine["start"];
        const nlohmann::json& end = lastLine["end"];
        const double length = std::hypot(end[0].get<double>() - start[0].get<double>(),
                                          end[1].get<double>() - start[1].get<double>());
        element["kind"] = "dimension";
        element["geometry"] = {{"driving", false},         {"elements", {lastLineId}}, {"measures", "length"},
                               {"picks", {{0.0, 0.0}}},    {"points", {start, end}},   {"secondFlag", false},
                               {"value", length}};
      }
    }
    elements.push_back(element);
  }
  return elements;
}

inline nlohmann::json DocumentOf(const nlohmann::json& elements, int nextId) {
  return {{"format", "sketch-document/1"}, {"elements", elements}, {"nextId", nextId}};
}

}  // namespace drawing_fixture
