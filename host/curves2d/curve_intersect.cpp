// Intersections. Composite curves and boxes are split into their members and
// the members' parameters mapped back. Closed forms work in the frame of one
// of the curves (its origin or centre), so far-from-origin input loses no
// precision; the general case seeds Newton from crossings of sampled
// polylines and damps it (Levenberg-Marquardt) so that tangent meetings,
// where the Jacobian is singular, still converge.
#include "host/curves2d/curve_intersect.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <numbers>

#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_implicit_roots.h"
#include "host/curves2d/bspline_pair_meetings.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/vecmath/range.h"
#include "host/vecmath/tolerance.h"

namespace {

// A full turn in radians. It is the parameter span of a whole ellipse and the period by which
// angles are wrapped into an arc's sweep.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Sampling density of the general case only. Segment pairs are compared all against all, so
// doubling this quadruples the pair tests; lowering it makes it likelier that two crossings fall
// in one pair of segments, which seeds a single Newton run.
constexpr int kSegmentsPerPiece = 16;
// Fewer samples do for a value along a curve: dips between them are searched.
constexpr int kImplicitSamplesPerPiece = 8;

double Tol() { return GetDistanceTolerance(); }

// A conic seen as an arc (a full ellipse is an arc of sweep 2 pi) with a way
// back to the caller's parameter.
struct Conic {
  // A copy by value, so a Conic stays usable independently of the curve record it was built from.
  Arc2d arc;
  // Decides the parameter convention in ParamOnConic: a full ellipse answers with the angle
  // itself, 0 to 2 pi, an arc with the ratio 0 to 1 along its sweep.
  bool full;
};

// Brings both conic record kinds to one shape, so the closed forms below need one code path. The
// kind must be an ellipse or an arc: whatever is not an ellipse is read as an Arc2d, which is why
// Primitive tests with IsConic before calling it.
Conic ConicOf(const TypedCurve2d* curve) {
  if ((curve->kind & 0xFF) == kCurveKindEllipse) {
    const auto* e = static_cast<const Ellipse2d*>(curve->curve);
    return {{e->center, e->majorAxis, e->majorRadius, e->minorRadius, 0.0, kTwoPi, 1}, true};
  }
  return {*static_cast<const Arc2d*>(curve->curve), false};
}

// Arc records carry two radii and may be elliptical, so the record kind does not settle this.
// Radii closer than the distance tolerance count as a circle, which opens the circle-circle closed
// form and the cheap exact distance.
bool IsCircular(const Conic& conic) { return std::fabs(conic.arc.majorRadius - conic.arc.minorRadius) < Tol(); }

// The ellipse angle of a point on the conic's carrier.
double AngleOfPoint(const Conic& conic, Point2d p) {
  // Each component is divided by its own radius first, which gives the ellipse parameter and not
  // the polar angle. With radii 4 and 2, the point (2.83, 1.41) gives atan2(0.707, 0.707) = pi/4,
  // though its polar angle is about 26.6 degrees. The result lies in -pi to pi.
  const Vector2d r = p - conic.arc.center;
  const Vector2d u{conic.arc.majorAxis.x, conic.arc.majorAxis.y};
  return std::atan2(CrossVector2d(u, r) / conic.arc.minorRadius, DotVector2d(u, r) / conic.arc.majorRadius);
}

// The caller's parameter of a carrier point when it lies on the conic
// (within the distance tolerance of its ends).
bool ParamOnConic(const Conic& conic, Point2d p, double* param) {
  // Nothing here checks that p is on the carrier; only its angle is used. Callers have to
  // establish the distance first, or a far-off point in the right direction would be accepted.
  double angle = AngleOfPoint(conic, p);
  if (conic.full) {
    if (angle < 0.0) angle += kTwoPi;
    *param = angle;
    return true;
  }
  const Arc2d& arc = conic.arc;
  // An arc with sense 0 runs clockwise, so its angles are negated to make the offset grow along
  // the travel. For start 0, sweep pi and sense 0, the angle -pi/2 gives offset pi/2 and the
  // parameter 0.5.
  const double sign = arc.sense ? 1.0 : -1.0;
  double offset = std::fmod(sign * (angle - arc.startAngle), kTwoPi);
  // fmod keeps the sign of its first argument, so a negative remainder needs one turn added before
  // it can be compared with the sweep.
  if (offset < 0.0) offset += kTwoPi;
  // The distance tolerance turned into an angle. Dividing by the smaller radius gives the larger
  // angle, so an elliptical arc is not judged too strictly at either end.
  const double slack = Tol() / std::min(arc.majorRadius, arc.minorRadius);
  if (offset <= arc.sweepAngle + slack) {
    *param = std::min(offset, arc.sweepAngle) / arc.sweepAngle;
    return true;
  }
  if (offset >= kTwoPi - slack) {  // just before the start
    *param = 0.0;
    return true;
  }
  return false;
}

// Accepts a parameter up to the distance tolerance past either end and clamps it back into the
// range, so the answer is a parameter the line really has. The bounds are ordered first because a
// line may be stored with startParam above endParam.
bool ParamOnLine(const Line2d* line, double t, double* param) {
  const double low = std::min(line->startParam, line->endParam);
  const double high = std::max(line->startParam, line->endParam);
  if (t < low - Tol() || t > high + Tol()) return false;
  *param = std::clamp(t, low, high);
  return true;
}

using Hits = std::vector<CurveIntersection2d>;

// Non-parallel lines have one crossing, kept when it lies within both ranges. Parallel lines go on
// to the collinear case, where the four end points stand in for the crossings.
void LineLine(const Line2d* a, const Line2d* b, Hits* hits, int* overlap) {
  Point2d p{};
  double ta = 0.0, tb = 0.0;
  if (IntersectLines2d(a, b, &p, &ta, &tb) == kCurveOk) {
    double pa = 0.0, pb = 0.0;
    if (ParamOnLine(a, ta, &pa) && ParamOnLine(b, tb, &pb)) {
      Point2d on{};
      // The point is evaluated again from the clamped parameter, so point and paramA agree even
      // when the crossing lay slightly past the end of a.
      EvaluateLine2d(a, pa, &on);
      hits->push_back({on, pa, pb});
    }
    return;
  }
  // Parallel: collinear when b's origin lies on a's carrier.
  if (std::fabs(CrossVector2d({a->direction.x, a->direction.y}, b->origin - a->origin)) >= Tol()) return;
  // A stretch shared by two collinear lines is bounded by end points of the lines, so testing
  // these four finds its limits. With a from 0 to 10 and b from 5 to 15 along the same carrier,
  // the ends at 10 and 5 pass, and their spread of 5 on a makes it an overlap. Were b to start at
  // 10, both hits would sit at 10 and the spread would be 0. Repeated points are merged later by
  // FindCurveIntersections2d.
  Point2d ends[4];
  GetLine2dEndPoints(a, &ends[0], &ends[1]);
  GetLine2dEndPoints(b, &ends[2], &ends[3]);
  bool shared = false;
  for (const Point2d& end : ends) {
    double ta2 = 0.0, tb2 = 0.0, pa = 0.0, pb = 0.0;
    ProjectPointOnLine2d(a, end, &ta2);
    ProjectPointOnLine2d(b, end, &tb2);
    if (ParamOnLine(a, ta2, &pa) && ParamOnLine(b, tb2, &pb)) {
      hits->push_back({end, pa, pb});
      shared = true;
    }
  }
  // Lines that only touch end to end share a point, not a stretch.
  if (shared && std::min(GetLengthLine2d(a), GetLengthLine2d(b)) > 0.0) {
    double low = 1e300, high = -1e300;
    // This reads the whole list, so it counts on hits being empty on entry;
    // FindCurveIntersections2d clears it before each pair.
    for (const auto& hit : *hits) {
      low = std::min(low, hit.paramA);
      high = std::max(high, hit.paramA);
    }
    if (high - low >= Tol()) *overlap = 1;
  }
}

// Scales the conic to a unit circle, where the line's crossings lie evenly on both sides of its
// point nearest the centre. For a circle of radius 5 and the line y = 3 starting at (0, 3): dx =
// 0.2, y0 = 0.6, so a = 0.04, foot = 0, m = 0.36 and half = sqrt(0.64 / 0.04) = 4, giving the
// points (-4, 3) and (4, 3). lineFirst only settles which of the two parameters is paramA.
void LineConic(const Line2d* line, const Conic& conic, bool lineFirst, Hits* hits) {
  const Arc2d& e = conic.arc;
  const Vector2d u{e.majorAxis.x, e.majorAxis.y};
  const Vector2d v = PerpendicularVector2d(u);
  const Vector2d d{line->direction.x, line->direction.y};
  const Vector2d o = line->origin - e.center;
  const double x0 = DotVector2d(o, u) / e.majorRadius, dx = DotVector2d(d, u) / e.majorRadius;
  const double y0 = DotVector2d(o, v) / e.minorRadius, dy = DotVector2d(d, v) / e.minorRadius;
  const double a = dx * dx + dy * dy;
  // Parameter of the line's point nearest the centre in the unit-circle frame.
  const double foot = -(x0 * dx + y0 * dy) / a;
  const double mx = x0 + foot * dx, my = y0 + foot * dy;
  const double m = mx * mx + my * my;
  Point2d footPoint{};
  EvaluateLine2d(line, foot, &footPoint);
  // The tangent test uses the whole ellipse, not the arc; whether the touching point falls within
  // the arc is left to ParamOnConic below.
  const Ellipse2d carrier{e.center, e.majorAxis, e.majorRadius, e.minorRadius, 1};
  const TypedCurve2d carrierCurve{const_cast<Ellipse2d*>(&carrier), kCurveKindEllipse};
  Point2d nearest{};
  GetNearestPointOnTypedCurve2d(&carrierCurve, footPoint, &nearest, nullptr);
  std::vector<std::pair<double, Point2d>> candidates;
  // Measured in real distance because m is relative to the radii and would mean a different length
  // for each conic size. It is asked before m < 1, so a line grazing just inside gives one
  // touching point instead of two nearly equal ones, and one grazing just outside is not lost.
  if (GetDistancePoint2d(footPoint, nearest) < Tol()) {
    double t = 0.0;
    ProjectPointOnLine2d(line, nearest, &t);
    candidates.push_back({t, nearest});
  } else if (m < 1.0) {
    const double half = std::sqrt((1.0 - m) / a);
    for (double t : {foot - half, foot + half}) {
      Point2d p{};
      EvaluateLine2d(line, t, &p);
      candidates.push_back({t, p});
    }
  }
  // The candidates lie on the unbounded line and the whole carrier; here they are cut down to the
  // stretches that the two records cover.
  for (const auto& [t, p] : candidates) {
    double pl = 0.0, pc = 0.0;
    if (!ParamOnLine(line, t, &pl) || !ParamOnConic(conic, p, &pc)) continue;
    hits->push_back(lineFirst ? CurveIntersection2d{p, pl, pc} : CurveIntersection2d{p, pc, pl});
  }
}

// Works from the centre of a along the line of centres. Circles that coincide, touch or cross each
// get their own candidate points; concentric circles of different radii, and circles apart or
// nested without touching, leave the list empty.
void CircleCircle(const Conic& a, const Conic& b, Hits* hits, int* overlap) {
  const double r1 = a.arc.majorRadius, r2 = b.arc.majorRadius;
  const Vector2d between = b.arc.center - a.arc.center;
  const double d = GetLengthVector2d(between);
  std::vector<Point2d> points;
  const bool coincident = d < Tol() && std::fabs(r1 - r2) < Tol();
  if (coincident) {
    // One circle over the other: the ends of each arc that lie on the other.
    for (const Conic* c : {&a, &b}) {
      // A full circle has no ends to contribute. Two full circles therefore yield no points at all
      // and are reported through overlap alone.
      if (c->full) continue;
      Point2d s{}, e{};
      GetArc2dEndPoints(&c->arc, &s, &e);
      points.push_back(s);
      points.push_back(e);
    }
  } else if (d >= Tol()) {
    const UnitVector2d axis = CreateUnitVector2d(between);
    const Vector2d along{axis.x, axis.y};
    // Both ways of touching, from outside (d = r1 + r2) and from inside (d = |r1 - r2|), are taken
    // before the crossing case, so that near tangency gives one point and not a close pair.
    if (std::fabs(d - (r1 + r2)) < Tol() || std::fabs(d - std::fabs(r1 - r2)) < Tol()) {
      // Tangent: the touching point lies on the line of centres.
      const double side = (d - (r1 + r2)) > -Tol() || r1 >= r2 ? 1.0 : -1.0;
      points.push_back(a.arc.center + (side * r1) * along);
    } else if (d < r1 + r2 && d > std::fabs(r1 - r2)) {
      // x is the distance from a's centre to the common chord and h is half that chord. With r1 =
      // r2 = 5 and d = 6, x = 36 / 12 = 3 and h = sqrt(25 - 9) = 4. The max with 0 keeps rounding
      // from handing sqrt a negative value.
      const double x = (d * d + r1 * r1 - r2 * r2) / (2.0 * d);
      const double h = std::sqrt(std::max(0.0, r1 * r1 - x * x));
      const Vector2d across = PerpendicularVector2d(along);
      points.push_back(a.arc.center + (x * along + h * across));
      points.push_back(a.arc.center + (x * along - h * across));
    }
  }
  std::vector<double> onA;
  for (const Point2d& p : points) {
    double pa = 0.0, pb = 0.0;
    if (ParamOnConic(a, p, &pa) && ParamOnConic(b, p, &pb)) {
      hits->push_back({p, pa, pb});
      onA.push_back(pa);
    }
  }
  // From here on only the shared stretch is in question. Circles that merely touch or cross have
  // their hits already and cannot overlap.
  if (!coincident) return;
  if (a.full && b.full) {
    *overlap = 1;
    return;
  }
  // A stretch is shared when a's middle between two meeting points lies on b;
  // arcs that only touch end to end meet in one point.
  std::sort(onA.begin(), onA.end());
  for (std::size_t i = 0; i + 1 < onA.size(); ++i) {
    // Ends shared by both arcs were pushed once for each arc; equal parameters bound no stretch
    // and are passed over.
    if (onA[i + 1] - onA[i] <= GetZeroTolerance()) continue;
    const double mid = 0.5 * (onA[i] + onA[i + 1]);
    // Undoes the two conventions of ParamOnConic: for a full circle the parameter is the angle,
    // for an arc it is a ratio that must be turned into an angle first.
    const double angle = a.full ? mid : GetArc2dAngleAtRatio(&a.arc, mid);
    const Point2d middle = EvaluateConic2d(a.arc.center, a.arc.majorAxis, r1, r1, angle);
    double unused = 0.0;
    if (ParamOnConic(b, middle, &unused)) *overlap = 1;
  }
}

// -- A line or conic against any other curve ---------------------------------
// The line or conic is taken by its implicit form, a value that changes sign
// across it and near it measures the distance; its roots along the other
// curve are bracketed from samples and refined by the Illinois method.
// Where the value dips towards zero without changing sign between samples,
// the dip is searched for its extreme: below zero it holds two roots, within
// the distance tolerance of zero a tangent meeting.

struct Implicit {
  const Line2d* line;  // null for a conic
  // Left empty when line is set; the functions below test line first.
  Conic conic;
};

// A signed value, zero on the carrier, that changes no faster than the point moves. For an ellipse
// it can fall well short of the true distance: with radii 10 and 2, the point at 11 on the major
// axis gives (1.1 - 1) * 2 = 0.2 though it is 1 away. A small value is therefore necessary but not
// sufficient for lying on the curve, and ImplicitDistance decides.
double ImplicitValue(const Implicit& a, Point2d p) {
  if (a.line) return CrossVector2d({a.line->direction.x, a.line->direction.y}, p - a.line->origin);
  const Arc2d& e = a.conic.arc;
  const Vector2d r = p - e.center;
  if (IsCircular(a.conic)) return GetLengthVector2d(r) - e.majorRadius;
  const Vector2d u{e.majorAxis.x, e.majorAxis.y};
  const double x = DotVector2d(r, u) / e.majorRadius, y = CrossVector2d(u, r) / e.minorRadius;
  return (std::sqrt(x * x + y * y) - 1.0) * std::min(e.majorRadius, e.minorRadius);
}

// For a line or circle the value is already the distance. An ellipse needs a projection onto the
// curve, which costs more, so callers look at the value first where they can.
double ImplicitDistance(const Implicit& a, Point2d p) {
  if (a.line || IsCircular(a.conic)) return std::fabs(ImplicitValue(a, p));
  const Arc2d& e = a.conic.arc;
  Ellipse2d carrier{e.center, e.majorAxis, e.majorRadius, e.minorRadius, 1};
  const TypedCurve2d curve{&carrier, kCurveKindEllipse};
  double distance = 0.0;
  GetDistanceToTypedCurve2d(&curve, p, &distance);
  return distance;
}

bool ImplicitParam(const Implicit& a, Point2d p, double* param) {
  if (!a.line) return ParamOnConic(a.conic, p, param);
  double t = 0.0;
  ProjectPointOnLine2d(a.line, p, &t);
  return ParamOnLine(a.line, t, param);
}

// A parameter on the other curve, the implicit value there and the point itself, kept together so
// that later tests need no second evaluation.
struct RootSample {
  double t;
  double f;
  Point2d p;
};

RootSample SampleAt(const Implicit& a, const TypedCurve2d* b, double t) {
  Point2d p{};
  EvaluateTypedCurve2d(b, t, &p);
  return {t, ImplicitValue(a, p), p};
}

// The root of the value in a sign-changing bracket.
RootSample Bracketed(const Implicit& a, const TypedCurve2d* b, RootSample low, RootSample high) {
  int side = 0;
  RootSample mid = low;
  for (int iteration = 0; iteration < 100; ++iteration) {
    // The secant through the two ends. Their signs differ, so the divisor is not zero; the clamp
    // holds rounding inside the bracket.
    const double t = (low.f * high.t - high.f * low.t) / (low.f - high.f);
    mid = SampleAt(a, b, std::clamp(t, std::min(low.t, high.t), std::max(low.t, high.t)));
    if (std::fabs(mid.f) < 1e-3 * GetDistanceTolerance() || std::fabs(high.t - low.t) < 1e-15 * (1.0 + std::fabs(mid.t)))
      break;
    // mid replaces the end of its own sign, which keeps the sign change bracketed. When the same
    // end moves twice running, the value kept at the other end is halved. That pulls the next
    // secant towards the stale end, which plain false position could leave in place for many
    // steps.
    if ((mid.f > 0.0) == (high.f > 0.0)) {
      high = mid;
      if (side == -1) low.f *= 0.5;
      side = -1;
    } else {
      low = mid;
      if (side == 1) high.f *= 0.5;
      side = 1;
    }
  }
  return mid;
}

// The sample of smallest |value| between two, by golden section on the
// value's own sign (so that a dip through zero shows as a sign change).
RootSample Extreme(const Implicit& a, const TypedCurve2d* b, RootSample low, RootSample high, double sign) {
  // Golden section reuses one of its two inner samples at each step, so a step costs one new
  // evaluation. Multiplying by sign turns a dip from either side into a minimum search.
  const double golden = 0.6180339887498949;
  double l = low.t, h = high.t;
  RootSample x1 = SampleAt(a, b, h - golden * (h - l)), x2 = SampleAt(a, b, l + golden * (h - l));
  for (int iteration = 0; iteration < 80 && std::fabs(h - l) > 1e-14 * (1.0 + std::fabs(l)); ++iteration) {
    if (sign * x1.f <= sign * x2.f) {
      h = x2.t;
      x2 = x1;
      x1 = SampleAt(a, b, h - golden * (h - l));
    } else {
      l = x1.t;
      x1 = x2;
      x2 = SampleAt(a, b, l + golden * (h - l));
    }
    // A sample past zero is enough: the caller then has a sign change on both sides of it and
    // brackets the two roots separately, so the exact bottom is not needed.
    if (sign * x1.f < 0.0) return x1;
    if (sign * x2.f < 0.0) return x2;
  }
  return sign * x1.f <= sign * x2.f ? x1 : x2;
}

// A B-spline's roots come from the Bernstein form of the value along each
// span; a crossing found there lies on the line or conic to rounding, so
// only touching roots need the (for an ellipse costly) true distance.
int ImplicitRootsOnBspline(const Implicit& a, const BspCurve2d* b, bool implicitFirst, Hits* hits, int* overlap) {
  const ImplicitForm2d form = a.line ? ImplicitForm2d{true, a.line->origin, a.line->direction, 0.0, 0.0}
                                     : ImplicitForm2d{false, a.conic.arc.center, a.conic.arc.majorAxis,
                                                      a.conic.arc.majorRadius, a.conic.arc.minorRadius};
  std::vector<ImplicitRoot2d> roots;
  bool lying = false;
  // The search is given twice the distance tolerance, while the loop below keeps a touching root
  // only when its true distance is within one. The wider net leaves that decision to the exact
  // measure.
  const int err = FindImplicitRootsOnBspline(b, form, 2.0 * Tol(), &roots, &lying);
  if (err != kCurveOk) return err;
  if (lying) *overlap = 1;
  for (const ImplicitRoot2d& root : roots) {
    double param = 0.0;
    if (!root.crossing && ImplicitDistance(a, root.point) >= Tol()) continue;
    if (!ImplicitParam(a, root.point, &param)) continue;
    hits->push_back(implicitFirst ? CurveIntersection2d{root.point, param, root.param}
                                  : CurveIntersection2d{root.point, root.param, param});
  }
  return kCurveOk;
}

// Samples the value along b, collects sign changes, exact zeros and dips, then keeps the roots
// that lie on a and within its range. The same root may be collected twice;
// FindCurveIntersections2d merges by position. implicitFirst tells whether a is the caller's first
// curve, so the parameters come out in the caller's order.
int ImplicitRoots(const Implicit& a, const TypedCurve2d* b, bool implicitFirst, Hits* hits, int* overlap) {
  if ((b->kind & 0xFF) == kCurveKindBspline) {
    return ImplicitRootsOnBspline(a, static_cast<const BspCurve2d*>(b->curve), implicitFirst, hits, overlap);
  }
  std::vector<double> breaks;
  const int err = GetTypedCurve2dPieces(b, &breaks);
  if (err != kCurveOk) return err;
  std::vector<RootSample> samples;
  // The first break is sampled once here and the loop adds the end of each piece, so a joint
  // between pieces is not sampled twice. Two pieces give 17 samples.
  samples.push_back(SampleAt(a, b, breaks.front()));
  for (std::size_t piece = 0; piece + 1 < breaks.size(); ++piece) {
    for (int i = 1; i <= kImplicitSamplesPerPiece; ++i) {
      const double t = breaks[piece] + (breaks[piece + 1] - breaks[piece]) * i / kImplicitSamplesPerPiece;
      samples.push_back(SampleAt(a, b, t));
    }
  }
  std::vector<RootSample> roots;
  // The cheap value is tested first, so the costly ellipse distance is worked out only for samples
  // already close.
  const bool lying = std::all_of(samples.begin(), samples.end(), [&](const RootSample& x) {
    return std::fabs(x.f) < Tol() && ImplicitDistance(a, x.p) < Tol();
  });
  if (lying) {
    // The whole of b lies on a: a shared stretch, ended by b's own ends.
    *overlap = 1;
    roots.push_back(samples.front());
    roots.push_back(samples.back());
    // Emptying the samples makes the three searches below do nothing; along a shared stretch they
    // would report rounding noise as roots.
    samples.clear();
  }
  for (std::size_t i = 0; i + 1 < samples.size(); ++i) {
    // An exact zero makes the product with either neighbour 0, so the bracket test does not take
    // it up. It is recorded here, and the last sample after the loop.
    if (samples[i].f == 0.0) roots.push_back(samples[i]);
    if (samples[i].f * samples[i + 1].f < 0.0) roots.push_back(Bracketed(a, b, samples[i], samples[i + 1]));
  }
  if (!samples.empty() && samples.back().f == 0.0) roots.push_back(samples.back());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const RootSample& here = samples[i];
    // At either end of the curve the sample stands in for its missing neighbour. It still passes
    // the dip test, so a touch within the first or last interval is searched for too.
    const RootSample& before = samples[i == 0 ? 0 : i - 1];
    const RootSample& after = samples[i + 1 == samples.size() ? i : i + 1];
    const double sign = here.f > 0.0 ? 1.0 : -1.0;
    if (here.f == 0.0 || sign * before.f <= 0.0 || sign * after.f <= 0.0) continue;  // brackets cover it
    if (sign * here.f > sign * before.f || sign * here.f > sign * after.f) continue;  // not a dip
    const double chord = std::max(GetDistancePoint2d(before.p, here.p), GetDistancePoint2d(here.p, after.p));
    // The value changes no faster than the point moves, so a sample much farther from zero than
    // the chord to its neighbours is not worth a search. A value of 5 with chords of 2 is dropped
    // here.
    if (sign * here.f > chord + GetDistanceTolerance()) continue;  // too far to reach zero in between
    const RootSample extreme = Extreme(a, b, before, after, sign);
    if (sign * extreme.f < 0.0) {
      roots.push_back(Bracketed(a, b, before, extreme));
      roots.push_back(Bracketed(a, b, extreme, after));
    } else if (ImplicitDistance(a, extreme.p) < Tol()) {
      roots.push_back(extreme);
    }
  }
  for (const RootSample& root : roots) {
    double param = 0.0;
    // Roots from brackets and samples are checked against the true distance as well, since a
    // bracket may run out of steps before it has converged.
    if (ImplicitDistance(a, root.p) >= Tol() || !ImplicitParam(a, root.p, &param)) continue;
    hits->push_back(implicitFirst ? CurveIntersection2d{root.p, param, root.t}
                                  : CurveIntersection2d{root.p, root.t, param});
  }
  return kCurveOk;
}

// -- General pairs ---------------------------------------------------------

struct Sampled {
  std::vector<double> params;
  std::vector<Point2d> points;
};

// Samples each smooth piece separately, so that corners at the breaks become polyline vertices.
// Later pieces start at i = 1 because their first point is the last one of the piece before.
int Sample(const TypedCurve2d* curve, Sampled* out) {
  std::vector<double> breaks;
  int err = GetTypedCurve2dPieces(curve, &breaks);
  if (err != kCurveOk) return err;
  for (std::size_t piece = 0; piece + 1 < breaks.size(); ++piece) {
    for (int i = piece == 0 ? 0 : 1; i <= kSegmentsPerPiece; ++i) {
      const double t = breaks[piece] + (breaks[piece + 1] - breaks[piece]) * i / kSegmentsPerPiece;
      Point2d p{};
      err = EvaluateTypedCurve2d(curve, t, &p);
      if (err != kCurveOk) return err;
      out->params.push_back(t);
      out->points.push_back(p);
    }
  }
  if (out->points.size() == 1) {  // a single point still needs a segment
    out->params.push_back(out->params[0]);
    out->points.push_back(out->points[0]);
  }
  return kCurveOk;
}

// Damped Newton on A(s) - B(t) = 0 within both parameter ranges.
bool Refine(const TypedCurve2d* a, const TypedCurve2d* b, double* s, double* t, const double rangeA[2],
            const double rangeB[2], Point2d* point) {
  // Very small damping to begin with, so that a well-conditioned crossing takes nearly full Newton
  // steps. It falls tenfold after an accepted step and rises tenfold after a refused one.
  double lambda = 1e-12;
  Point2d pa{}, pb{};
  EvaluateTypedCurve2d(a, *s, &pa);
  EvaluateTypedCurve2d(b, *t, &pb);
  Vector2d f = pa - pb;
  double cost = DotVector2d(f, f);
  bool stalled = false;
  for (int iteration = 0; iteration < 200 && cost > 0.0 && !stalled; ++iteration) {
    Vector2d da{}, db{};
    EvaluateTypedCurve2dDerivatives(a, *s, &da, nullptr);
    EvaluateTypedCurve2dDerivatives(b, *t, &db, nullptr);
    // Normal equations of J = [da, -db].
    const double j11 = DotVector2d(da, da), j12 = -DotVector2d(da, db), j22 = DotVector2d(db, db);
    const double g1 = DotVector2d(da, f), g2 = -DotVector2d(db, f);
    bool accepted = false;
    for (int attempt = 0; attempt < 40 && !accepted; ++attempt) {
      // The damping has a part that does not depend on the derivatives, so the diagonal stays
      // positive even where a curve's derivative vanishes. At a tangent meeting, where j11 * j22
      // equals j12 squared, it is what lifts det above zero.
      const double m11 = j11 + lambda * (1.0 + j11), m22 = j22 + lambda * (1.0 + j22);
      const double det = m11 * m22 - j12 * j12;
      if (det <= 0.0) {
        lambda *= 10.0;
        continue;
      }
      // Clamping to the range keeps the search on the curves as they are; a meeting beyond an end
      // then settles at that end and fails the distance test below.
      const double ns = std::clamp(*s - (m22 * g1 - j12 * g2) / det, rangeA[0], rangeA[1]);
      const double nt = std::clamp(*t - (m11 * g2 - j12 * g1) / det, rangeB[0], rangeB[1]);
      EvaluateTypedCurve2d(a, ns, &pa);
      EvaluateTypedCurve2d(b, nt, &pb);
      const Vector2d nf = pa - pb;
      const double ncost = DotVector2d(nf, nf);
      if (ncost <= cost) {
        // A step of equal cost is accepted, so a step that moves neither parameter must end the
        // loop, or it would repeat to the iteration limit.
        stalled = ns == *s && nt == *t;
        *s = ns;
        *t = nt;
        f = nf;
        cost = ncost;
        lambda = std::max(lambda * 0.1, 1e-15);
        accepted = true;
      } else {
        lambda *= 10.0;
      }
    }
    if (!accepted) break;
  }
  // Evaluated afresh because pa and pb may still hold a refused trial step. The answer is the
  // midpoint of the two curve points, which must be closer together than the distance tolerance.
  Point2d onA{}, onB{};
  EvaluateTypedCurve2d(a, *s, &onA);
  EvaluateTypedCurve2d(b, *t, &onB);
  *point = InterpolatePoint2d(onA, onB, 0.5);
  return GetDistancePoint2d(onA, onB) < Tol();
}

// Compares each polyline segment of a with each of b and starts Refine from the nearest points of
// pairs that come close. Neighbouring pairs can converge to the same meeting, which is merged
// later. Shared stretches are not detected here, which is why there is no overlap argument.
int General(const TypedCurve2d* a, const TypedCurve2d* b, Hits* hits) {
  Sampled sa, sb;
  int err = Sample(a, &sa);
  if (err == kCurveOk) err = Sample(b, &sb);
  if (err != kCurveOk) return err;
  const double rangeA[2] = {sa.params.front(), sa.params.back()};
  const double rangeB[2] = {sb.params.front(), sb.params.back()};
  for (std::size_t i = 0; i + 1 < sa.points.size(); ++i) {
    Range2d ra = CreateRange2dFromPoint(sa.points[i]);
    ExtendRange2dByPoint(&ra, sa.points[i + 1]);
    // The curve bulges away from its chord, so boxes around the chords alone could miss a meeting.
    // A quarter of each chord is allowed for that: chords of 4 and 2 give a margin of 1.5 plus the
    // tolerance.
    const double marginA = 0.25 * GetDistancePoint2d(sa.points[i], sa.points[i + 1]);
    for (std::size_t j = 0; j + 1 < sb.points.size(); ++j) {
      Range2d rb = CreateRange2dFromPoint(sb.points[j]);
      ExtendRange2dByPoint(&rb, sb.points[j + 1]);
      const double margin = marginA + 0.25 * GetDistancePoint2d(sb.points[j], sb.points[j + 1]) + Tol();
      if (!DoRanges2dOverlap(ra, rb, margin)) continue;
      double u = 0.0, w = 0.0;
      // The segments are moved to start at the origin before their nearest points are sought, so
      // that large coordinates do not cancel away the small differences.
      const Point2d origin = sa.points[i];
      NearestOnSegments2d({0.0, 0.0}, sa.points[i + 1] - origin, sb.points[j] - origin, sb.points[j + 1] - origin, &u,
                          &w);
      double s = sa.params[i] + u * (sa.params[i + 1] - sa.params[i]);
      double t = sb.params[j] + w * (sb.params[j + 1] - sb.params[j]);
      Point2d p{};
      if (Refine(a, b, &s, &t, rangeA, rangeB, &p)) hits->push_back({p, s, t});
    }
  }
  return kCurveOk;
}

// Two B-splines: crossings and the ends of shared stretches come converged
// from the clipping of their span pieces; a touch comes as a seed that the
// damped refinement takes on.
int BsplinePair(const TypedCurve2d* a, const TypedCurve2d* b, Hits* hits, int* overlap) {
  std::vector<BsplineMeeting2d> meetings;
  bool shared = false;
  const int err = FindBsplineMeetings2d(static_cast<const BspCurve2d*>(a->curve),
                                        static_cast<const BspCurve2d*>(b->curve), Tol(), &meetings, &shared);
  if (err != kCurveOk) return err;
  if (shared) *overlap = 1;
  double rangeA[2], rangeB[2];
  GetParameterRangeTypedCurve2d(a, &rangeA[0], &rangeA[1]);
  GetParameterRangeTypedCurve2d(b, &rangeB[0], &rangeB[1]);
  for (BsplineMeeting2d& meeting : meetings) {
    // The order matters: a converged meeting is taken as it is, and Refine runs only for a seed,
    // updating its parameters and point in place. A seed that does not close to within the
    // tolerance is dropped.
    if (meeting.converged || Refine(a, b, &meeting.paramA, &meeting.paramB, rangeA, rangeB, &meeting.point)) {
      hits->push_back({meeting.point, meeting.paramA, meeting.paramB});
    }
  }
  return kCurveOk;
}

// -- Splitting composites ----------------------------------------------------

struct Part {
  // Holds a pointer to a curve owned elsewhere, the caller's record or a line in the list filled
  // by Parts. That list must outlive the parts.
  TypedCurve2d curve;
  double offset;  // the caller's parameter = offset + scale (part parameter - low)
  double scale;
  double low;
};

// Box sides become lines kept in a list, which never moves what it holds
// and costs nothing while empty.
int Parts(const TypedCurve2d* curve, std::list<Line2d>* lines, std::vector<Part>* parts) {
  const int kind = curve->kind & 0xFF;
  if (kind == kCurveKindBox) {
    Point2d corners[4];
    GetOriginRectangle2d(static_cast<const Box2d*>(curve->curve), corners);
    for (int side = 0; side < 4; ++side) {
      const Vector2d along = corners[(side + 1) % 4] - corners[side];
      const double length = GetLengthVector2d(along);
      Line2d& line = lines->emplace_back();
      CreateLine2dFromPointDirection(&line, corners[side],
                                     length > 0.0 ? CreateUnitVector2d(along) : UnitVector2d{1.0, 0.0}, 0.0, length);
      // Side k of a box covers the parameters k to k + 1. A hit at distance 1 along side 2 of
      // length 4 becomes 2 + 0.25 * 1 = 2.25. A side without length maps wholly to k.
      parts->push_back({{&line, kCurveKindLine}, static_cast<double>(side), length > 0.0 ? 1.0 / length : 0.0, 0.0});
    }
    return kCurveOk;
  }
  if (kind == kCurveKindComplexString || kind == kCurveKindList) {
    const TypedCurve2d* members = nullptr;
    int count = 0;
    if (kind == kCurveKindComplexString) {
      members = static_cast<const ComplexString2d*>(curve->curve)->members;
      count = static_cast<const ComplexString2d*>(curve->curve)->count;
    } else {
      members = static_cast<const TypedCurve2dList*>(curve->curve)->curves;
      count = static_cast<const TypedCurve2dList*>(curve->curve)->count;
    }
    for (int i = 0; i < count; ++i) {
      std::vector<Part> inner;
      const int err = Parts(&members[i], lines, &inner);
      if (err != kCurveOk) return err;
      double low = 0.0, high = 0.0;
      GetParameterRangeTypedCurve2d(&members[i], &low, &high);
      // Squeezes the member's own range to one unit; a member with an empty range gets scale 0, so
      // its hits map to i. For member 1 with range 2 to 6 the scale is 0.25 and a plain part's
      // offset becomes 1 + 0.25 * (0 - 2) = 0.5, so parameter 4 maps to 0.5 + 0.25 * 4 = 1.5.
      const double scale = high > low ? 1.0 / (high - low) : 0.0;
      for (Part part : inner) {
        // Member parameter = part.offset + part.scale (p - part.low); map it on.
        part.offset = i + scale * (part.offset - low);
        part.scale *= scale;
        parts->push_back(part);
      }
    }
    return kCurveOk;
  }
  parts->push_back({*curve, 0.0, 1.0, 0.0});
  return kCurveOk;
}

bool IsConic(int kind) { return kind == kCurveKindEllipse || kind == kCurveKindArc; }

// Chooses the method for two curves that are no longer composite, exact closed forms first and the
// general search last. The order of the tests matters: each later one relies on the earlier pairs
// having returned.
int Primitive(const TypedCurve2d* a, const TypedCurve2d* b, Hits* hits, int* overlap) {
  const int ka = a->kind & 0xFF, kb = b->kind & 0xFF;
  if (ka == kCurveKindLine && kb == kCurveKindLine) {
    LineLine(static_cast<const Line2d*>(a->curve), static_cast<const Line2d*>(b->curve), hits, overlap);
    return kCurveOk;
  }
  if (ka == kCurveKindLine && IsConic(kb)) {
    LineConic(static_cast<const Line2d*>(a->curve), ConicOf(b), true, hits);
    return kCurveOk;
  }
  if (IsConic(ka) && kb == kCurveKindLine) {
    LineConic(static_cast<const Line2d*>(b->curve), ConicOf(a), false, hits);
    return kCurveOk;
  }
  if (IsConic(ka) && IsConic(kb)) {
    const Conic ca = ConicOf(a), cb = ConicOf(b);
    if (IsCircular(ca) && IsCircular(cb)) {
      CircleCircle(ca, cb, hits, overlap);
      return kCurveOk;
    }
    // The circle, when there is one, is the better implicit form.
    if (IsCircular(cb)) return ImplicitRoots({nullptr, cb}, a, false, hits, overlap);
    return ImplicitRoots({nullptr, ca}, b, true, hits, overlap);
  }
  // The line, or else the conic, supplies the implicit form and the other curve is sampled. The
  // flag is false where the arguments are swapped, so that paramA still belongs to a.
  if (ka == kCurveKindLine) return ImplicitRoots({static_cast<const Line2d*>(a->curve), {}}, b, true, hits, overlap);
  if (kb == kCurveKindLine) return ImplicitRoots({static_cast<const Line2d*>(b->curve), {}}, a, false, hits, overlap);
  if (IsConic(ka)) return ImplicitRoots({nullptr, ConicOf(a)}, b, true, hits, overlap);
  if (IsConic(kb)) return ImplicitRoots({nullptr, ConicOf(b)}, a, false, hits, overlap);
  if (ka == kCurveKindBspline && kb == kCurveKindBspline) return BsplinePair(a, b, hits, overlap);
  return General(a, b, hits);
}

}  // namespace

// Takes both lines as unbounded; checking the ranges is the caller's part. Each of the three
// outputs may be null, and for parallel lines none of them is written.
int IntersectLines2d(const Line2d* a, const Line2d* b, Point2d* point, double* paramA, double* paramB) {
  if (!a || !b) return kCurveInvalidArgument;
  const Vector2d da{a->direction.x, a->direction.y};
  const Vector2d db{b->direction.x, b->direction.y};
  const double cross = CrossVector2d(da, db);
  if (std::fabs(cross) < GetZeroTolerance() || IsParallelVector2d(da, db)) return kCurveParallel;
  const Vector2d r = b->origin - a->origin;
  // From a + ta * da = b + tb * db, crossing both sides with db removes tb and crossing with da
  // removes ta. For a from (0, 0) along x and b from (3, -2) along y: cross = 1, r = (3, -2), so
  // ta = 3 and tb = 2.
  const double ta = CrossVector2d(r, db) / cross;
  const double tb = CrossVector2d(r, da) / cross;
  if (point) EvaluateLine2d(a, ta, point);
  if (paramA) *paramA = ta;
  if (paramB) *paramB = tb;
  return kCurveOk;
}

// Splits both curves into primitives, meets each pair, maps the parameters back and merges equal
// points. out is cleared first and filled at the very end, so it is empty after a failure in
// between; overlap is written only on success and may be null.
int FindCurveIntersections2d(const TypedCurve2d* a, const TypedCurve2d* b, std::vector<CurveIntersection2d>* out,
                             int* overlap) {
  if (!a || !b || !a->curve || !b->curve || !out) return kCurveInvalidArgument;
  out->clear();
  int shared = 0;
  std::list<Line2d> linesA, linesB;
  std::vector<Part> partsA, partsB;
  int err = Parts(a, &linesA, &partsA);
  if (err == kCurveOk) err = Parts(b, &linesB, &partsB);
  if (err != kCurveOk) return err;
  Hits all, hits;
  for (const Part& pa : partsA) {
    for (const Part& pb : partsB) {
      hits.clear();
      err = Primitive(&pa.curve, &pb.curve, &hits, &shared);
      if (err != kCurveOk) return err;
      for (CurveIntersection2d hit : hits) {
        hit.paramA = pa.offset + pa.scale * (hit.paramA - pa.low);
        hit.paramB = pb.offset + pb.scale * (hit.paramB - pb.low);
        all.push_back(hit);
      }
    }
  }
  // Sorting before merging settles which of several equal points survives, namely the one with the
  // lowest paramA, and leaves the result in order along a.
  std::sort(all.begin(), all.end(), [](const auto& x, const auto& y) { return x.paramA < y.paramA; });
  for (const CurveIntersection2d& hit : all) {
    // Wider than the tolerance used for a single hit, because neighbouring parts and separate
    // seeds reach one meeting with slightly different points. The comparison is by position alone:
    // the corner of a box, found on two sides, is reported once.
    const bool known = std::any_of(out->begin(), out->end(),
                                   [&](const auto& kept) { return GetDistancePoint2d(kept.point, hit.point) < 10.0 * Tol(); });
    if (!known) out->push_back(hit);
  }
  if (overlap) *overlap = shared;
  return kCurveOk;
}

// Hands the result over as three parallel arrays from AllocGeom2dMemory, which then belong to the
// caller. With no meetings the count is 0 and the three pointers are null.
int IntersectTypedCurves2d(const TypedCurve2d* a, const TypedCurve2d* b, int* count, Point2d** points,
                           double** paramsA, double** paramsB, int* overlap) {
  if (!count || !points || !paramsA || !paramsB) return kCurveInvalidArgument;
  std::vector<CurveIntersection2d> hits;
  const int err = FindCurveIntersections2d(a, b, &hits, overlap);
  if (err != kCurveOk) return err;
  *count = static_cast<int>(hits.size());
  *points = nullptr;
  *paramsA = nullptr;
  *paramsB = nullptr;
  if (hits.empty()) return kCurveOk;
  auto* p = static_cast<Point2d*>(AllocGeom2dMemory(hits.size() * sizeof(Point2d)));
  auto* ta = static_cast<double*>(AllocGeom2dMemory(hits.size() * sizeof(double)));
  auto* tb = static_cast<double*>(AllocGeom2dMemory(hits.size() * sizeof(double)));
  // The arrays are given out together or not at all: if one allocation fails the others are
  // released, and the outputs keep the null pointers set above.
  if (!p || !ta || !tb) {
    FreeGeom2dMemory(p);
    FreeGeom2dMemory(ta);
    FreeGeom2dMemory(tb);
    *count = 0;
    return kCurveNoMemory;
  }
  for (std::size_t i = 0; i < hits.size(); ++i) {
    p[i] = hits[i].point;
    ta[i] = hits[i].paramA;
    tb[i] = hits[i].paramB;
  }
  *points = p;
  *paramsA = ta;
  *paramsB = tb;
  return kCurveOk;
}

// Writes into the caller's array, which may be null when capacity is 0. Mode 0 takes a line in a
// as unbounded and leaves other kinds as they are; mode 1 takes both curves within their ends. b
// is not lengthened in either mode.
int IntersectTypedCurves2dInto(const TypedCurve2d* a, const TypedCurve2d* b, int mode, int capacity, int* count,
                               CurveIntersection2d* out, int* overlap) {
  if (!a || !b || !a->curve || !b->curve || !count || (capacity > 0 && !out) || (mode != 0 && mode != 1)) {
    return kCurveInvalidArgument;
  }
  *count = 0;
  Line2d reaching{};
  // A shallow copy whose curve pointer can be turned to the lengthened line, so the caller's
  // record stays unchanged.
  TypedCurve2d first = *a;
  if (mode == 0 && (a->kind & 0xFF) == kCurveKindLine) {
    // Far enough either way to pass every point of b: the parameter is the
    // distance from the origin, so the record's parameters keep their meaning.
    reaching = *static_cast<const Line2d*>(a->curve);
    Range2d range{};
    const int err = GetRangeTypedCurve2d(b, &range);
    if (err != kCurveOk) return err;
    double reach = std::max(std::fabs(reaching.startParam), std::fabs(reaching.endParam));
    for (const Point2d corner : {range.low, range.high, Point2d{range.low.x, range.high.y}, Point2d{range.high.x, range.low.y}}) {
      // The farthest corner of b's box from the line's origin bounds the distance to the points
      // inside it. Starting from the line's own parameters means the line is not shortened.
      reach = std::max(reach, GetDistancePoint2d(reaching.origin, corner));
    }
    // Doubled and one unit longer, so the new ends lie clear of b even when reach is 0. A reach of
    // 10 gives the range -21 to 21.
    reaching.startParam = -2.0 * reach - 1.0;
    reaching.endParam = 2.0 * reach + 1.0;
    first.curve = &reaching;
  }
  std::vector<CurveIntersection2d> hits;
  const int err = FindCurveIntersections2d(&first, b, &hits, overlap);
  if (err != kCurveOk) return err;
  // Too many hits is a refusal, not a cut: nothing is copied and count stays 0, so the caller does
  // not learn the size needed. overlap has been written by then.
  if (static_cast<int>(hits.size()) > capacity) return kCurveOutOfRange;
  std::copy(hits.begin(), hits.end(), out);
  *count = static_cast<int>(hits.size());
  return kCurveOk;
}
