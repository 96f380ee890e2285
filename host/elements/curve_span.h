// An element's curve under one parameter for cutting it: the distance along
// a line, the turn from the start in the running sense along a conic, the
// knot value along a B-spline. Pieces, extensions and remainders are ranges
// of it, whatever the kind.
#pragma once

#include "host/elements/element_base.h"

namespace host {

enum class SpanForm { kLine, kArc, kClosedConic, kBspline };

class CurveSpan {
 public:
  // False for a curve no cut applies to (points, strings, boxes).
  static bool Of(const TypedCurve2d& curve, CurveSpan* span);

  SpanForm form() const { return form_; }
  bool closed() const { return form_ == SpanForm::kClosedConic; }
  // The element's own range of the parameter; a closed conic runs 0 to 2 pi.
  double low() const { return low_; }
  double high() const { return high_; }
  // How close two parameters must be to be one point.
  double tolerance() const;

  Point2d PointAt(double u) const;
  // A line's parameter is unbounded; a conic's lies in [0, 2 pi), measured
  // from the start; a B-spline's is its nearest point's.
  double ParameterOf(Point2d point) const;
  // The curve a search ahead of an end runs along: the line as far as reach
  // beyond either end, an arc's whole ellipse; the curve itself otherwise.
  OwnedCurve Carrier(double reach) const;
  // The stretch from u0 to u1 (u0 < u1, a conic's at most a turn), as the
  // record an element of the remainder takes: a line, an arc or a B-spline.
  OwnedCurve Between(double u0, double u1) const;

 private:
  SpanForm form_ = SpanForm::kLine;
  double low_ = 0.0;
  double high_ = 0.0;
  Line2d line_{};
  Arc2d conic_{};                        // a closed conic as an arc from angle 0 over a turn
  const BspCurve2d* bspline_ = nullptr;  // the caller's record, kept alive by it
};

}  // namespace host
