// How a dimension looks: its extension lines, dimension line or arc and
// terminators as curves, and where its text stands, all from its
// measurement. Its own file so that drawing, range and locate share one
// layout.
#pragma once

#include <array>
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
// No curve DimensionCurves makes comes nearer to the point than this; 0
// where that cannot be told without making them.
double DimensionCurvesDistanceFloor(const Measurement& measurement, const DimensionPlacement& placement,
                                    Point2d point);
// The lower-left corner of a text of that height.
Point2d DimensionTextOrigin(const Measurement& measurement, const DimensionPlacement& placement,
                            const std::string& text, double height);

// Where a dimension's handles stand, by index: 0 and 1 its measured points,
// 2 and 3 the ends of its dimension line or arc, 4 its jog point (the
// centre while it has none), 5 the point it is placed through again to keep
// its placement, 6 the middle of its text at that height.
inline constexpr int kDimensionHandleCount = 7;
inline constexpr int kDimensionPlacementHandle = 5;
inline constexpr int kDimensionTextHandle = 6;
std::array<Point2d, kDimensionHandleCount> DimensionHandlePoints(const Measurement& measurement,
                                                                 const DimensionPlacement& placement,
                                                                 double textHeight);

}  // namespace host
