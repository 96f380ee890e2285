// Where other elements cross a curve that is being cut: the points, and
// their parameters along the element's cutting span.
#pragma once

#include <span>
#include <vector>

#include "host/elements/curve_span.h"
#include "host/elements/iz_graphic_object.h"

namespace host {

// The points where the boundaries' curves meet `along` (the element's own
// curve, or the carrier a search ahead runs on). Every element's curves
// bound a cut but the element's own and those of dimensions and texts.
std::vector<Point2d> CrossingPoints(const TypedCurve2d& along, std::span<IZGraphicObject* const> boundaries,
                                    const ElementBase& self);

// The parameters of the points along the span, ascending, each once.
std::vector<double> SpanParameters(const CurveSpan& span, const std::vector<Point2d>& points);

// The range of the elements together with the element's own.
Range2d RangeWith(const ElementBase& element, std::span<IZGraphicObject* const> others);

}  // namespace host
