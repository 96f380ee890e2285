// The cutting parameter of lines, conics and B-splines: points at it, the
// parameter of a point, and the records of stretches of the curve.
#include "host/elements/curve_span.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_stretch.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/ellipse2d.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Gives lines, arcs, ellipses and B-splines a single running parameter, so that code which cuts
// them can work on plain ranges. Of must succeed first: it fills the form, the range and the
// record, and the remaining methods switch on that form. PointAt and ParameterOf go from parameter
// to point and back, while Carrier and Between build new records that the caller owns. Line and
// conic records are copied into the span, but a B-spline is only pointed at, so its record must
// outlive the span.
constexpr double kTurn = 2.0 * std::numbers::pi;

// The parameter grows along the running sense while ellipse angles grow counterclockwise, so this
// sign converts between them: on a clockwise arc starting at angle 1.0, u = 0.4 lies at angle 0.6.
double Sense(const Arc2d& conic) { return conic.sense ? 1.0 : -1.0; }

}  // namespace

bool CurveSpan::Of(const TypedCurve2d& curve, CurveSpan* span) {
  if (curve.curve == nullptr) return false;
  // Only the low byte of kind chooses the form; higher bits are ignored here.
  switch (curve.kind & 0xFF) {
    case kCurveKindLine:
      span->form_ = SpanForm::kLine;
      span->line_ = *static_cast<const Line2d*>(curve.curve);
      span->low_ = span->line_.startParam;
      span->high_ = span->line_.endParam;
      return true;
    case kCurveKindArc:
      span->form_ = SpanForm::kArc;
      span->conic_ = *static_cast<const Arc2d*>(curve.curve);
      span->low_ = 0.0;
      span->high_ = span->conic_.sweepAngle;
      return true;
    case kCurveKindEllipse: {
      const auto& ellipse = *static_cast<const Ellipse2d*>(curve.curve);
      span->form_ = SpanForm::kClosedConic;
      span->conic_ =
          Arc2d{ellipse.center, ellipse.majorAxis, ellipse.majorRadius, ellipse.minorRadius, 0.0, kTurn, ellipse.sense};
      span->low_ = 0.0;
      span->high_ = kTurn;
      return true;
    }
    case kCurveKindBspline:
      span->form_ = SpanForm::kBspline;
      span->bspline_ = static_cast<const BspCurve2d*>(curve.curve);
      GetBspCurve2dParameterRange(span->bspline_, &span->low_, &span->high_);
      return true;
    default:
      return false;
  }
}

double CurveSpan::tolerance() const {
  switch (form_) {
    case SpanForm::kLine:
      return GetDistanceTolerance();
    case SpanForm::kArc:
    case SpanForm::kClosedConic:
      // The angle that spans the distance tolerance at the minor radius: a tolerance of 0.001 on a
      // radius of 50 gives 0.00002. The lower bound on the divisor prevents division by zero and
      // keeps the result at most 1.
      return GetDistanceTolerance() / std::max(conic_.minorRadius, GetDistanceTolerance());
    case SpanForm::kBspline:
      return 1e-9 * std::max(1.0, high_ - low_);
  }
  return GetDistanceTolerance();
}

Point2d CurveSpan::PointAt(double u) const {
  switch (form_) {
    case SpanForm::kLine:
      return line_.origin + u * line_.direction;
    case SpanForm::kArc:
    case SpanForm::kClosedConic:
      return EvaluateConic2d(conic_.center, conic_.majorAxis, conic_.majorRadius, conic_.minorRadius,
                             conic_.startAngle + Sense(conic_) * u);
    case SpanForm::kBspline: {
      Point2d point{};
      EvaluateBspCurve2d(bspline_, u, &point);
      return point;
    }
  }
  return {};
}

double CurveSpan::ParameterOf(Point2d point) const {
  switch (form_) {
    case SpanForm::kLine:
      return DotVector2d(point - line_.origin, ConvertUnitVector2dToVector2d(line_.direction));
    case SpanForm::kArc:
    case SpanForm::kClosedConic: {
      const Vector2d axis = ConvertUnitVector2dToVector2d(conic_.majorAxis);
      const Vector2d offset = point - conic_.center;
      // Dividing each component by its radius gives the ellipse angle, not the direction seen from
      // the centre. With radii 2 and 1, the offset (1.414, 0.707) gives pi/4, although its
      // direction is about 0.46.
      const double angle = std::atan2(DotVector2d(offset, PerpendicularVector2d(axis)) / conic_.minorRadius,
                                      DotVector2d(offset, axis) / conic_.majorRadius);
      // fmod keeps the sign of its dividend, so a negative turn is lifted by a full one: start 3
      // and angle 1, counterclockwise, give -2 and then about 4.28. On an arc the result can
      // exceed high_, which means the point lies beyond the sweep.
      double u = std::fmod(Sense(conic_) * (angle - conic_.startAngle), kTurn);
      if (u < 0.0) u += kTurn;
      // A point at the start found a hair before it is the start.
      return kTurn - u <= tolerance() ? 0.0 : u;
    }
    case SpanForm::kBspline: {
      double u = low_;
      ProjectPointOnBspCurve2d(bspline_, point, &u);
      return u;
    }
  }
  return 0.0;
}

OwnedCurve CurveSpan::Carrier(double reach) const {
  switch (form_) {
    case SpanForm::kLine: {
      Line2d line = line_;
      // Origin and direction stay, so a parameter found on the longer line is also one of this
      // span: 0 to 10 with reach 5 becomes -5 to 15.
      line.startParam -= reach;
      line.endParam += reach;
      return MakeFlatCurve(line, kCurveKindLine);
    }
    case SpanForm::kArc:
    case SpanForm::kClosedConic:
      return MakeFlatCurve(
          Ellipse2d{conic_.center, conic_.majorAxis, conic_.majorRadius, conic_.minorRadius, conic_.sense},
          kCurveKindEllipse);
    case SpanForm::kBspline: {
      // The returned OwnedCurve frees its record, so it needs a copy, never the borrowed one.
      BspCurve2d* copy = AllocBspCurve2d();
      if (copy == nullptr || CopyBspCurve2dData(bspline_, copy) != 0) {
        if (copy != nullptr) FreeBspCurve2d(copy);
        return {};
      }
      return OwnedCurve(copy, kCurveKindBspline);
    }
  }
  return {};
}

OwnedCurve CurveSpan::Between(double u0, double u1) const {
  switch (form_) {
    case SpanForm::kLine: {
      Line2d line = line_;
      line.startParam = u0;
      line.endParam = u1;
      return MakeFlatCurve(line, kCurveKindLine);
    }
    case SpanForm::kArc:
    case SpanForm::kClosedConic: {
      Arc2d arc = conic_;
      // A clockwise arc starting at 2.0, cut from 0.5 to 1.5, starts at 1.5 with sweep 1.0 and
      // keeps its sense. The new start is not brought back into [0, 2 pi).
      arc.startAngle = conic_.startAngle + Sense(conic_) * u0;
      arc.sweepAngle = std::min(u1 - u0, kTurn);
      return MakeFlatCurve(arc, kCurveKindArc);
    }
    case SpanForm::kBspline: {
      BspCurve2d* stretch = ExtractBspCurve2dStretch(*bspline_, u0, u1);
      return stretch != nullptr ? OwnedCurve(stretch, kCurveKindBspline) : OwnedCurve{};
    }
  }
  return {};
}

}  // namespace host
