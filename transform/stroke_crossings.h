// Where the elements meet a free-hand stroke of the trim family, and the
// crossings collected from them.
#pragma once

#include <vector>

#include "host/curves2d/curve_intersect.h"
#include "transform/geometry/stroke_crossing_list.h"

// The meetings of an element's curve with the stroke, the stroke's
// parameters in paramA; E_FAIL when the intersection reports an error.
HRESULT IntersectWithStroke(const TypedCurve2d& stroke, const TypedCurve2d& curve,
                            std::vector<CurveIntersection2d>* meetings);

// The meeting nearest the stroke's start over every curve the filter takes
// (all curves: true), or over the first curve that meets the stroke.
// S_FALSE when none meets it.
HRESULT NearestStrokeMeeting(const TypedCurve2d& stroke, IUnknown* element, bool allCurves,
                             CurveIntersection2d* nearest);

// Puts the element's nearest meeting with the stroke into the list with the
// service's reference, or releases the service when it meets none.
HRESULT AddStrokeCrossing(const TypedCurve2d& stroke, IUnknown* element, IUnknown* service, bool allCurves,
                          StrokeCrossingList* crossings);

// The same for an element asked for Service; one without it is passed over.
template <class Service>
HRESULT CollectStrokeCrossing(const TypedCurve2d& stroke, IUnknown* element, bool allCurves,
                              StrokeCrossingList* crossings) {
  Service* service = nullptr;
  const HRESULT asked = QueryInterfaceOf(element, &service);
  if (asked == E_NOINTERFACE) return S_OK;
  if (FAILED(asked)) return E_FAIL;
  return AddStrokeCrossing(stroke, element, service, allCurves, crossings);
}
