// How a dimension looks: its extension lines, dimension line or arc and
// arrowheads as curves, and where its text stands, all from its
// measurement. Its own file so that drawing, range and locate share one
// layout.
#pragma once

#include <string>
#include <vector>

#include "host/dimensions/dimension_measure.h"
#include "host/dimensions/dimension_placement.h"
#include "host/elements/element_base.h"

namespace host {

// The height of a dimension's text, millimetres on the sheet.
inline constexpr double kDimensionTextHeight = 3.5;

// How wide a text of that height is taken to be, for centring and framing it.
double DimensionTextWidth(const std::string& text, double height);

std::vector<OwnedCurve> DimensionCurves(const Measurement& measurement, const DimensionPlacement& placement);
// The text's lower-left corner.
Point2d DimensionTextOrigin(const Measurement& measurement, const DimensionPlacement& placement,
                            const std::string& text);

}  // namespace host
