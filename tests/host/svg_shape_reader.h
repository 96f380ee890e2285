// Reading back what one SVG shape element of the picture draws: points along
// a line, circle, ellipse (with its rotation) or path of M, L, Q, C, A and Z
// commands, with arcs worked out from their end points as SVG renderers do.
#pragma once

#include <string>
#include <vector>

#include "host/vecmath/points_vectors.h"

namespace svg_test {

// The element's tag name ("path", "circle" ...), or empty when there is none.
std::string TagOf(const std::string& element);
// perSegment points along each drawn segment (or along a whole circle or
// ellipse), in order.
std::vector<Point2d> SampleShape(const std::string& element, int perSegment);
// The largest distance from a point of `from` to the polyline `to`.
double FarthestFrom(const std::vector<Point2d>& from, const std::vector<Point2d>& to);

}  // namespace svg_test
