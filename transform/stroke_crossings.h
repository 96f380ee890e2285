// What the trim family takes from a free-hand stroke: the curve kinds it
// intersects a stroke with, and the elements it crossed, in the order of
// the crossings along the stroke.
#pragma once

#include <vector>

#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

// 1 for the kinds a stroke is intersected with (lines, strings, conics,
// elliptical arcs, B-splines, lists, boxes and 0x91), copied into out with
// err 0; else out's kind 0, err 2 and 0: points and anything else.
int AcceptCurveKind(const TypedCurve2d* source, TypedCurve2d* out, int* err);

struct StrokeCrossing {
  IUnknown* element;  // the element's trim or extend service, one reference
  double x;
  double y;
  double strokeParameter;
};

// Crossings by ascending stroke parameter; a crossing at a parameter already
// held goes after those, so equal ones keep the order they were found in.
// The list owns each record's reference.
class StrokeCrossingList {
 public:
  StrokeCrossingList() = default;
  StrokeCrossingList(const StrokeCrossingList&) = delete;
  StrokeCrossingList& operator=(const StrokeCrossingList&) = delete;
  ~StrokeCrossingList();

  void Insert(const StrokeCrossing& crossing);
  bool empty() const { return crossings_.empty(); }
  // The first record; its reference goes to the caller.
  StrokeCrossing TakeFirst();

 private:
  std::vector<StrokeCrossing> crossings_;
};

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
