// Element measurements on the curves each element hands out.
#include "host/solve/element_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/curve_project.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/iz_key_points.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Measures elements through the curve records they hand out, casting each record by its kind tag.
// Key point roles and nearest points draw on all of an element's curves, while LineOf, CircleOf
// and CenterOf answer only for an element made of exactly one. NearestPointOn first lets
// CurvePlainlyFarther discard curves by a cheap lower bound and projects only onto the rest.
// Results are returned as copies, not as pointers into the curve list.
Vector2d UnitOrZero(Vector2d v) {
  const double length = GetLengthVector2d(v);
  return length > GetZeroTolerance() ? (1.0 / length) * v : Vector2d{0.0, 0.0};
}

// Tests roundness within the distance tolerance and returns a pointer into the curve's own record,
// so the caller must copy what it needs while that record is alive.
const Ellipse2d* CircularEllipse(const TypedCurve2d& curve) {
  if (curve.kind != kCurveKindEllipse) return nullptr;
  const auto* ellipse = static_cast<const Ellipse2d*>(curve.curve);
  return std::abs(ellipse->majorRadius - ellipse->minorRadius) <= GetDistanceTolerance() ? ellipse : nullptr;
}

const Arc2d* CircularArc(const TypedCurve2d& curve) {
  if (curve.kind != kCurveKindArc) return nullptr;
  const auto* arc = static_cast<const Arc2d*>(curve.curve);
  return std::abs(arc->majorRadius - arc->minorRadius) <= GetDistanceTolerance() ? arc : nullptr;
}

// How near the ellipse through its radii can come to the point. It lies
// between the circles of its two radii; and where |(u / a, v / b)| = 1 in
// its own axes, a measure that changes by at most 1 / min(a, b) for each
// unit the point moves.
double EllipseDistanceFloor(Point2d center, UnitVector2d axis, double a, double b, Point2d point) {
  const auto [inner, outer] = std::minmax(a, b);
  const double apart = GetDistancePoint2d(point, center);
  // Outside the outer circle the first term is the gap, inside the inner circle the second;
  // between the two neither is positive and this bound tells nothing.
  const double rings = std::max(apart - outer, inner - apart);
  // The second bound divides by both radii, so a zero radius leaves only the rings.
  if (!(inner > 0.0)) return rings;
  const Vector2d offset = point - center;
  const double u = offset.x * axis.x + offset.y * axis.y;
  const double v = offset.y * axis.x - offset.x * axis.y;
  // For radii 5 along x and 3 along y and a point 4 up the y axis, rings is -1, while 3 * |4/3 -
  // 1| = 1 is the true distance.
  return std::max(rings, inner * std::abs(std::hypot(u / a, v / b) - 1.0));
}

}  // namespace

std::optional<Point2d> KeyPointPosition(const ElementBase& element, LONG index) {
  const std::optional<KeyPoint> at = element.KeyPointAt(static_cast<int>(index));
  if (!at || at->type == kKeyPointNone) return std::nullopt;
  return at->point;
}

std::vector<ClassifiedKeyPoint> ClassifiedKeyPoints(const ElementBase& element) {
  std::vector<Point2d> centers;
  std::vector<Point2d> mids;
  for (const OwnedCurve& owned : element.Curves()) {
    const TypedCurve2d& curve = owned.get();
    if (curve.kind == kCurveKindEllipse) centers.push_back(static_cast<const Ellipse2d*>(curve.curve)->center);
    if (curve.kind == kCurveKindArc) centers.push_back(static_cast<const Arc2d*>(curve.curve)->center);
    double start = 0.0, end = 0.0;
    int closed = 0;
    // Closed curves offer no midpoint. For the others it is the middle of the parameter range, and
    // a curve whose range or evaluation fails adds none.
    if (IsClosedTypedCurve2d(&curve, &closed) == 0 && closed == 0 &&
        GetParameterRangeTypedCurve2d(&curve, &start, &end) == 0) {
      Point2d mid{};
      if (EvaluateTypedCurve2d(&curve, (start + end) / 2.0, &mid) == 0) mids.push_back(mid);
    }
  }
  auto among = [](const std::vector<Point2d>& points, Point2d point) {
    for (Point2d p : points) {
      if (IsEqualPoint2d(p, point)) return true;
    }
    return false;
  };
  std::vector<ClassifiedKeyPoint> result;
  const std::vector<KeyPoint> points = element.KeyPoints();
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Skipped points still count in i, so the index reported stays the one the element itself
    // uses.
    if (points[i].type == kKeyPointNone || points[i].type == kKeyPointWhole) continue;
    // Roles are found by position: a point that matches both a centre and a midpoint is a centre,
    // and whatever matches neither is an end.
    const KeyPointRole role = among(centers, points[i].point) ? KeyPointRole::kCenter
                              : among(mids, points[i].point)  ? KeyPointRole::kMid
                                                              : KeyPointRole::kEnd;
    result.push_back({static_cast<LONG>(i), points[i].point, role});
  }
  return result;
}

bool CurvePlainlyFarther(const TypedCurve2d& curve, Point2d point, double distance) {
  // Every arc of an ellipse lies on it.
  double floor = 0.0;
  if (curve.kind == kCurveKindEllipse) {
    const auto* ellipse = static_cast<const Ellipse2d*>(curve.curve);
    floor = EllipseDistanceFloor(ellipse->center, ellipse->majorAxis, ellipse->majorRadius, ellipse->minorRadius, point);
  } else if (curve.kind == kCurveKindArc) {
    const auto* arc = static_cast<const Arc2d*>(curve.curve);
    floor = EllipseDistanceFloor(arc->center, arc->majorAxis, arc->majorRadius, arc->minorRadius, point);
  } else {
    return false;
  }
  // The margin leaves borderline curves to the exact search, and an infinite distance never rules
  // a curve out.
  return floor > distance + GetDistanceTolerance();
}

std::optional<NearestPoint> NearestPointOn(const ElementBase& element, Point2d to, double within) {
  std::optional<NearestPoint> best;
  for (const OwnedCurve& owned : element.Curves()) {
    const TypedCurve2d& curve = owned.get();
    if (CurvePlainlyFarther(curve, to, within)) continue;
    NearestPoint candidate{};
    if (curve.kind == kCurveKindPoint) {
      candidate.point = *static_cast<const Point2d*>(curve.curve);
      candidate.tangent = {0.0, 0.0};
    } else {
      double param = 0.0;
      if (GetNearestPointWithinTypedCurve2d(&curve, to, within, &candidate.point, &param) != 0) continue;
      Vector2d tangent{};
      // Without a tangent the point still counts, with a zero direction.
      candidate.tangent = GetTangentOnTypedCurve2d(&curve, param, &tangent) == 0 ? UnitOrZero(tangent)
                                                                                 : Vector2d{0.0, 0.0};
    }
    candidate.distance = GetDistancePoint2d(candidate.point, to);
    if (!best || candidate.distance < best->distance) best = candidate;
  }
  return best;
}

std::optional<Line2d> LineOf(const ElementBase& element) {
  const std::vector<OwnedCurve> curves = element.Curves();
  if (curves.size() != 1 || curves[0].get().kind != kCurveKindLine) return std::nullopt;
  return *static_cast<const Line2d*>(curves[0].get().curve);
}

std::optional<Circle> CircleOf(const ElementBase& element) {
  const std::vector<OwnedCurve> curves = element.Curves();
  if (curves.size() != 1) return std::nullopt;
  if (const Ellipse2d* ellipse = CircularEllipse(curves[0].get())) return Circle{ellipse->center, ellipse->majorRadius};
  if (const Arc2d* arc = CircularArc(curves[0].get())) return Circle{arc->center, arc->majorRadius};
  return std::nullopt;
}

std::optional<Point2d> CenterOf(const ElementBase& element) {
  const std::vector<OwnedCurve> curves = element.Curves();
  if (curves.size() != 1) return std::nullopt;
  const TypedCurve2d& curve = curves[0].get();
  // Unlike in CircleOf, unequal radii are accepted, since an ellipse has a centre too.
  if (curve.kind == kCurveKindEllipse) return static_cast<const Ellipse2d*>(curve.curve)->center;
  if (curve.kind == kCurveKindArc) return static_cast<const Arc2d*>(curve.curve)->center;
  return std::nullopt;
}

double WrapAngle(double angle) {
  const double turn = 2.0 * std::numbers::pi;
  // fmod leaves the angle less than one turn from zero on either side, so one correction is
  // enough: 1.5 pi becomes -0.5 pi, and -pi becomes pi.
  angle = std::fmod(angle, turn);
  if (angle <= -std::numbers::pi) angle += turn;
  if (angle > std::numbers::pi) angle -= turn;
  return angle;
}

}  // namespace host
