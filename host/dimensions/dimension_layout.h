// How a dimension looks: its extension lines, dimension line or arc and
// terminators as curves, and where its text stands, all from its
// measurement. Its own file so that drawing, range and locate share one
// layout.
#pragma once

#include <string>
#include <vector>

#include "host/dimensions/dimension_look.h"
#include "host/dimensions/dimension_measure.h"
#include "host/dimensions/dimension_placement.h"
#include "host/elements/element_base.h"

namespace host {

// How wide a text of that height is taken to be, for centring and framing it.
double DimensionTextWidth(const std::string& text, double height);

// The look's terminators at the ends: the first at a span's first point, an
// angle's first ray, a radius's or diameter's curve point.
std::vector<OwnedCurve> DimensionCurves(const Measurement& measurement, const DimensionPlacement& placement,
                                        const DimensionLook& look);
// The lower-left corner of a text of that height.
Point2d DimensionTextOrigin(const Measurement& measurement, const DimensionPlacement& placement,
                            const std::string& text, double height);

}  // namespace host
