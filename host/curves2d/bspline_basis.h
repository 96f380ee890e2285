// B-spline curves: validity, evaluation with derivatives, knot insertion and
// the pole accessors. The basis routines are shared with the Bezier
// conversion and the fitting code.
#pragma once

#include "host/curves2d/curve_records.h"

// Data present, order 2 to kMaxBspOrder, at least order poles, poleCount +
// order knots, knots not decreasing and a domain of some length.
bool IsValidBspCurve2d(const BspCurve2d* curve);
// The domain [knots[order - 1], knots[poleCount]].
void GetBspCurve2dParameterRange(const BspCurve2d* curve, double* start, double* end);
// The knot span i (order - 1 <= i < poleCount) with knots[i] <= t < knots[i + 1];
// the last non-empty span for t at the end of the domain.
int FindBspSpan(const double* knots, int poleCount, int order, double t);
// values[k][j]: the k-th derivative of basis function span - order + 1 + j
// at t, for k = 0 .. derivatives (at most kMaxBspDerivatives).
constexpr int kMaxBspDerivatives = 2;
struct BspBasis {
  double values[kMaxBspDerivatives + 1][kMaxBspOrder];
};
void BspBasisDerivatives(const double* knots, int span, int order, double t, int derivatives, BspBasis* out);
// The basis of one span with its knot differences inverted once: the
// fitting loops evaluate it at many samples of a span, and the divisions
// are most of its cost.
class BspSpanBasis {
 public:
  BspSpanBasis(const double* knots, int span, int order);
  // values[j]: basis function span - order + 1 + j at t.
  void Evaluate(double t, double* values) const;

 private:
  const double* knots_;
  int span_;
  int order_;
  double inverse_[kMaxBspOrder][kMaxBspOrder];  // [j][r]: of the r-th sum of level j
};

// The point at t; t outside the domain continues the end spans.
int EvaluateBspCurve2d(const BspCurve2d* curve, double t, Point2d* point);
// out[0] the point (as a vector from the origin), out[k] the k-th
// derivative, for k = 0 .. derivatives (at most kMaxBspDerivatives).
int EvaluateBspCurve2dDerivatives(const BspCurve2d* curve, double t, int derivatives, Vector2d* out);
// Inserts t times times (Boehm); the curve keeps its shape and gets new
// data. t must lie inside the domain (kCurveOutOfRange); a multiplicity
// beyond order - 1: kCurveInvalidArgument.
int InsertKnotBspCurve2d(BspCurve2d* curve, double t, int times);
// Copies the poles into out (room for poleCount points).
int GetPolesBspCurve2d(const BspCurve2d* curve, Point2d* out);
int SetPoleBspCurve2d(BspCurve2d* curve, int index, Point2d pole);
// Fills an allocated curve with a straight line: poles evenly from the
// line's start to its end, clamped uniform knots.
int SetBspCurve2dFromLine(BspCurve2d* curve, const Line2d* line);
// *closed = 1 when the two end points coincide.
int IsClosedBspCurve2d(const BspCurve2d* curve, int* closed);
// The arc length over the whole domain.
int GetLengthBspCurve2d(const BspCurve2d* curve, double* length);
