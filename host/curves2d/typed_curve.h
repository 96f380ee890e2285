// Functions over a curve of any kind: parameter range, points and
// derivatives, end points, closure, length and extent. Each kind's
// parameter is the one its record describes; members of complex strings and
// lists run from i to i + 1, and the whole number i names member i's start
// (for a complex string also member i - 1's end; the last member ends at the
// member count).
#pragma once

#include <functional>
#include <vector>

#include "host/curves2d/curve_records.h"
#include "host/vecmath/range.h"

int GetParameterRangeTypedCurve2d(const TypedCurve2d* curve, double* start, double* end);
int EvaluateTypedCurve2d(const TypedCurve2d* curve, double param, Point2d* point);
// First and second derivative by the parameter (either out may be null).
int EvaluateTypedCurve2dDerivatives(const TypedCurve2d* curve, double param, Vector2d* first, Vector2d* second);
// The first derivative: the direction the curve runs at the parameter.
int GetTangentOnTypedCurve2d(const TypedCurve2d* curve, double param, Vector2d* tangent);
int GetTypedCurve2dEndPoints(const TypedCurve2d* curve, Point2d* start, Point2d* end);
// *closed = 1 for ellipses, boxes, full arcs, and other curves whose end
// points coincide.
int IsClosedTypedCurve2d(const TypedCurve2d* curve, int* closed);
int GetLengthTypedCurve2d(const TypedCurve2d* curve, double* length);
// Holds the whole curve: exact for lines, boxes, ellipses and arcs; the
// poles' extent for B-splines.
int GetRangeTypedCurve2d(const TypedCurve2d* curve, Range2d* range);
int GetRangeTypedCurve2dRecord(int kind, const void* record, Range2d* range);
int GetRangeTypedCurve2dList(const TypedCurve2dList* list, Range2d* range);
// The sense byte of an ellipse or arc record (1 counter-clockwise);
// other kinds: kCurveUnsupportedKind.
int GetFlagEllipse2d(const TypedCurve2d* curve, int* flag);
// Parameters, in order from start to end, between which the curve is smooth
// and turns by at most an eighth of a circle: where sampling must look.
int GetTypedCurve2dPieces(const TypedCurve2d* curve, std::vector<double>* breaks);
// Each curve a drawing shows of curve: a list's members in order (lists
// within lists too); nothing for a missing record or a stored-only kind.
// A template, so that a drawing's thousands of curves each cost no call through a function object.
template <class Visit>
void ForEachDrawnCurve(const TypedCurve2d& curve, Visit&& visit) {
  if (curve.curve == nullptr || (curve.kind & 0xFF) == kCurveKindType145) return;
  if ((curve.kind & 0xFF) != kCurveKindList) {
    visit(curve);
    return;
  }
  const auto* list = static_cast<const TypedCurve2dList*>(curve.curve);
  for (std::int32_t i = 0; i < list->count; ++i) ForEachDrawnCurve(list->curves[i], visit);
}
