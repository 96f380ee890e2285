// One curve record as SVG, in view pixels and in SVG's own exact forms:
// lines, circles, ellipses, elliptical arcs and Bezier paths, so that a
// picture scales without showing facets.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "host/curves2d/curve_records.h"
#include "host/vecmath/transform2d.h"

namespace host {

class View;

// A pixel measure as the picture writes it: three decimals, never "-0.000".
std::string SvgNumber(double value);

// Writes the curve's element (or, for a list, one element a member) with the
// attributes (style, each with a leading blank) after its geometry. A point
// shows as a small circle, a full ellipse as `circle` or `ellipse`, every
// other run as a `path`. placement, when given, moves the world coordinates
// first.
void WriteCurveSvg(std::ostream& svg, const TypedCurve2d& curve, const std::string& attributes, const View& view,
                   const Matrix2d* placement = nullptr);

// The loops as one path filled by the even-odd rule (a loop inside another
// is a hole), with the attributes after the rule; see CurveRasterizer::Fill
// for what a loop is.
void WriteFilledLoopsSvg(std::ostream& svg, std::span<const TypedCurve2d> loops, const std::string& attributes,
                         const View& view);

}  // namespace host
