// Laying a dimension out: a span stands off its points to the left of the
// direction from the first to the second, an angle is an arc just inside
// its shorter ray, a radius a line from the centre to the curve.
#include "host/dimensions/dimension_layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/line2d.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

constexpr double kSpanOffset = 10.0;   // how far a span's dimension line stands off
constexpr double kOvershoot = 1.5;     // extension lines run past the dimension line
constexpr double kArrowLength = 3.0;
constexpr double kArrowHalfWidth = 1.0;
constexpr double kArcOffset = 5.0;     // an arc's dimension stands outside the arc
constexpr double kTextGap = 1.0;
// A text's width in heights per character, for centring it: near the
// average of a plain font's letters and digits.
constexpr double kCharacterWidth = 0.6;

struct Placed {
  std::vector<OwnedCurve> curves;
};

void AddLine(std::vector<OwnedCurve>* curves, Point2d from, Point2d to) {
  Line2d line{};
  if (CreateLine2dFromPoints(&line, from, to) == 0) curves->push_back(MakeFlatCurve(line, kCurveKindLine));
}

void AddCircle(std::vector<OwnedCurve>* curves, Point2d center, double radius) {
  curves->push_back(MakeFlatCurve(Arc2d{center, UnitVector2d{1.0, 0.0}, radius, radius, 0.0, 2.0 * std::numbers::pi, 1},
                                  kCurveKindArc));
}

// The terminator of that code with its tip at `tip`, pointing along
// `direction`; a code the host does not draw gets the plain arrowhead.
void AddTerminator(std::vector<OwnedCurve>* curves, int code, Point2d tip, Vector2d direction) {
  const double length = GetLengthVector2d(direction);
  if (length <= GetDistanceTolerance()) return;
  const Vector2d along = (1.0 / length) * direction;
  const Vector2d across = PerpendicularVector2d(along);
  const Point2d back = tip - kArrowLength * along;
  switch (code) {
    case 1:  // open arrow, wide
      AddLine(curves, tip, back + 1.5 * kArrowHalfWidth * across);
      AddLine(curves, tip, back - 1.5 * kArrowHalfWidth * across);
      return;
    case 2:  // closed arrow
    case 8:  // filled arrow: closed, with its middle drawn
      AddLine(curves, tip, back + kArrowHalfWidth * across);
      AddLine(curves, tip, back - kArrowHalfWidth * across);
      AddLine(curves, back + kArrowHalfWidth * across, back - kArrowHalfWidth * across);
      if (code == 8) AddLine(curves, tip, back);
      return;
    case 3:  // slash across the line
      AddLine(curves, tip - 1.5 * kArrowHalfWidth * (along + across), tip + 1.5 * kArrowHalfWidth * (along + across));
      return;
    case 4:  // dot
      AddCircle(curves, tip, 0.5 * kArrowHalfWidth);
      return;
    case 5:  // circle
      AddCircle(curves, tip, 1.5 * kArrowHalfWidth);
      return;
    case 7:  // half arrow
      AddLine(curves, tip, back + kArrowHalfWidth * across);
      return;
    case 9:  // tick across the line
      AddLine(curves, tip - 1.5 * kArrowHalfWidth * across, tip + 1.5 * kArrowHalfWidth * across);
      return;
    default:  // the arrowhead
      AddLine(curves, tip, back + kArrowHalfWidth * across);
      AddLine(curves, tip, back - kArrowHalfWidth * across);
      return;
  }
}

Vector2d LeftNormal(Point2d from, Point2d to) {
  const Vector2d along = to - from;
  const double length = GetLengthVector2d(along);
  if (length <= GetDistanceTolerance()) return CreateVector2d(0.0, 1.0);
  return (1.0 / length) * PerpendicularVector2d(along);
}

double Direction(Point2d from, Point2d to) { return std::atan2(to.y - from.y, to.x - from.x); }

// A span's dimension line from a to b, and how far past it the extension
// lines from the measured points run.
struct SpanLine {
  Point2d a, b;
  Vector2d overshoot;
};

SpanLine SpanLineOf(const Measurement& m, const DimensionPlacement& placement) {
  const std::vector<Point2d>& p = m.points;
  const double offset = placement.offset.value_or(kSpanOffset);
  const Vector2d normal = LeftNormal(p[0], p[1]);
  return {p[0] + offset * normal, p[1] + offset * normal, (offset < 0.0 ? -kOvershoot : kOvershoot) * normal};
}

// No terminator's curves reach farther than this from its tip.
constexpr double kTerminatorReach = kArrowLength + 1.5 * kArrowHalfWidth;

double DistanceToSegment(Point2d q, Point2d from, Point2d to) {
  Line2d segment{};
  if (CreateLine2dFromPoints(&segment, from, to) != kCurveOk) return GetDistancePoint2d(q, from);
  return GetDistancePointToLine2d(&segment, q);
}

double AngleRadius(const Measurement& m, const DimensionPlacement& placement) {
  if (placement.offset) return std::abs(*placement.offset);
  const double shorter = std::min(GetDistancePoint2d(m.points[0], m.points[1]), GetDistancePoint2d(m.points[0], m.points[2]));
  return m.kind == DimensionKind::kArcSweep || m.kind == DimensionKind::kArcLength ? shorter + kArcOffset
                                                                                     : 0.8 * shorter;
}

Point2d OnCircle(Point2d center, double radius, double angle) {
  return center + CreateVector2d(radius * std::cos(angle), radius * std::sin(angle));
}

// Where the text's middle goes.
// The text stands on the side of the dimension line away from the points.
Point2d TextAnchor(const Measurement& m, const DimensionPlacement& placement, double height) {
  const std::vector<Point2d>& p = m.points;
  const Point2d onCurve = PlacedRadiusPoint(m, placement);
  switch (m.kind) {
    case DimensionKind::kLength:
    case DimensionKind::kDistance: {
      const double offset = placement.offset.value_or(kSpanOffset);
      const double side = offset < 0.0 ? -1.0 : 1.0;
      return InterpolatePoint2d(p[0], p[1], 0.5) +
             (offset + side * (kTextGap + height / 2)) * LeftNormal(p[0], p[1]);
    }
    case DimensionKind::kRadius:
    case DimensionKind::kSecondRadius:
      return onCurve + (kTextGap + height) * LeftNormal(p[0], onCurve) +
             (kTextGap / std::max(GetDistancePoint2d(p[0], onCurve), GetDistanceTolerance())) * (onCurve - p[0]);
    case DimensionKind::kDiameter:
      return p[0] + (kTextGap + height / 2) * LeftNormal(p[0], onCurve);
    default: {
      const double middle = Direction(p[0], p[1]) + MeasuredValue(Measurement{DimensionKind::kArcSweep, p}) / 2.0;
      return OnCircle(p[0], AngleRadius(m, placement) + kTextGap + height, middle);
    }
  }
}

}  // namespace

std::vector<OwnedCurve> DimensionCurves(const Measurement& m, const DimensionPlacement& placement,
                                        const DimensionLook& look) {
  const auto terminate = [&look](std::vector<OwnedCurve>* curves, int end, Point2d tip, Vector2d direction) {
    AddTerminator(curves, look.terminators[end], tip, direction);
  };
  std::vector<OwnedCurve> curves;
  const std::vector<Point2d>& p = m.points;
  const Point2d onCurve = PlacedRadiusPoint(m, placement);
  switch (m.kind) {
    case DimensionKind::kLength:
    case DimensionKind::kDistance: {
      const auto [a, b, overshoot] = SpanLineOf(m, placement);
      AddLine(&curves, p[0], a + overshoot);
      AddLine(&curves, p[1], b + overshoot);
      AddLine(&curves, a, b);
      terminate(&curves, 0, a, a - b);
      terminate(&curves, 1, b, b - a);
      return curves;
    }
    case DimensionKind::kRadius:
    case DimensionKind::kSecondRadius:
      if (placement.jog && placement.jogPoint) {
        // A jogged leader bends at the jog point on its way to the curve.
        const Point2d bend = p[0] + *placement.jogPoint;
        AddLine(&curves, p[0], bend);
        AddLine(&curves, bend, onCurve);
      } else {
        AddLine(&curves, p[0], onCurve);
      }
      terminate(&curves, 0, onCurve, onCurve - p[0]);
      return curves;
    case DimensionKind::kDiameter: {
      const Point2d opposite = p[0] - (onCurve - p[0]);
      AddLine(&curves, opposite, onCurve);
      terminate(&curves, 0, onCurve, onCurve - p[0]);
      terminate(&curves, 1, opposite, opposite - p[0]);
      return curves;
    }
    default:
      break;
  }
  // The angular kinds and the arc length: an arc from the first ray to the second.
  const double radius = AngleRadius(m, placement);
  const double start = Direction(p[0], p[1]);
  const double sweep = MeasuredValue(Measurement{DimensionKind::kArcSweep, p});
  if (m.kind == DimensionKind::kLineAngle) AddLine(&curves, p[0], p[1]);  // the x axis it is measured from
  if (radius > GetDistanceTolerance() && sweep > 0.0) {
    curves.push_back(MakeFlatCurve(Arc2d{p[0], UnitVector2d{1.0, 0.0}, radius, radius, start, sweep, 1},
                                   kCurveKindArc));
    const Point2d from = OnCircle(p[0], radius, start);
    const Point2d to = OnCircle(p[0], radius, start + sweep);
    terminate(&curves, 0, from, PerpendicularVector2d(p[0] - from));
    terminate(&curves, 1, to, PerpendicularVector2d(to - p[0]));
  }
  return curves;
}

std::array<Point2d, kDimensionHandleCount> DimensionHandlePoints(const Measurement& m,
                                                                 const DimensionPlacement& placement,
                                                                 double textHeight) {
  const std::vector<Point2d>& p = m.points;
  const Point2d onCurve = PlacedRadiusPoint(m, placement);
  const Point2d jog = placement.jogPoint ? p[0] + *placement.jogPoint : p[0];
  const Point2d text = TextAnchor(m, placement, textHeight);
  switch (m.kind) {
    case DimensionKind::kLength:
    case DimensionKind::kDistance: {
      const Vector2d shift = placement.offset.value_or(kSpanOffset) * LeftNormal(p[0], p[1]);
      const Point2d a = p[0] + shift;
      const Point2d b = p[1] + shift;
      return {p[0], p[1], a, b, jog, InterpolatePoint2d(a, b, 0.5), text};
    }
    case DimensionKind::kRadius:
    case DimensionKind::kSecondRadius:
      return {p[0], p[1], p[0], onCurve, jog, onCurve, text};
    case DimensionKind::kDiameter:
      return {p[0], p[1], p[0] - (onCurve - p[0]), onCurve, jog, onCurve, text};
    default: {
      const double radius = AngleRadius(m, placement);
      const double start = Direction(p[0], p[1]);
      const double sweep = MeasuredValue(Measurement{DimensionKind::kArcSweep, p});
      return {p[0], p[1], OnCircle(p[0], radius, start), OnCircle(p[0], radius, start + sweep), jog,
              OnCircle(p[0], radius, start + sweep / 2.0), text};
    }
  }
}

double DimensionTextWidth(const std::string& text, double height) {
  return kCharacterWidth * height * static_cast<double>(text.size());
}

// A span's curves are its extension lines, its dimension line and the
// terminators at the line's ends; other kinds are not bounded here.
double DimensionCurvesDistanceFloor(const Measurement& m, const DimensionPlacement& placement, Point2d point) {
  if ((m.kind != DimensionKind::kLength && m.kind != DimensionKind::kDistance) || m.points.size() < 2) return 0.0;
  const std::vector<Point2d>& p = m.points;
  const auto [a, b, overshoot] = SpanLineOf(m, placement);
  const double lines = std::min({DistanceToSegment(point, p[0], a + overshoot),
                                 DistanceToSegment(point, p[1], b + overshoot), DistanceToSegment(point, a, b)});
  const double terminators = std::min(GetDistancePoint2d(point, a), GetDistancePoint2d(point, b)) - kTerminatorReach;
  return std::max(0.0, std::min(lines, terminators));
}

Point2d DimensionTextOrigin(const Measurement& measurement, const DimensionPlacement& placement,
                            const std::string& text, double height) {
  const double width = DimensionTextWidth(text, height);
  return TextAnchor(measurement, placement, height) - CreateVector2d(width / 2.0, height / 2.0);
}

}  // namespace host
