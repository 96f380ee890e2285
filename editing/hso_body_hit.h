// The hit test the handle objects share: a handle near the pointer first;
// else, among the elements a locator finds under the pointer with the
// kind's interface, the operand whose body lies nearest, within the intent
// zone and one pixel.
#pragma once

#include <functional>

#include "editing/hso_base.h"
#include "host/comkit/com_object.h"
#include "host/curves2d/curve_records.h"

// Which of two equally near bodies a hit reports.
enum class EqualBodies { kFirstWins, kLaterWins };

// The world distance of an element's body from a world point.
using BodyDistance = std::function<HRESULT(IUnknown* element, Point2d world, double* distance)>;

struct BodyHitQuery {
  const IID* filter;
  EqualBodies ties;
  // What a body hit reports: -1 for the whole element, or the handle it stands for.
  LONG keyPoint;
};

// out stays cleared when no handle and no operand's body is near.
HRESULT HitHandleOrBody(HSOBase& handles, IUnknown* view, const BodyHitQuery& query, LONG x, LONG y,
                        const BodyDistance& measure, HandleHit* out);

// The distance of a point from a curve record of the kind; E_FAIL for a curve-library error.
HRESULT DistanceToCurve(const void* record, CurveKind kind, Point2d world, double* distance);

// The distance from the curve record the element's Shape interface gives by GetCurve.
template <class Shape, class Record>
BodyDistance DistanceToCurveOf(CurveKind kind) {
  return [kind](IUnknown* element, Point2d world, double* distance) {
    const auto shape = host::QueryPtr<Shape>(element);
    if (!shape) return E_NOINTERFACE;
    Record curve{};
    const HRESULT read = shape->GetCurve(&curve);
    if (FAILED(read)) return read;
    return DistanceToCurve(&curve, kind, world, distance);
  };
}
