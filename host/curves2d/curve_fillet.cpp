// Fillet solving. The centre of a fillet of radius r lies on the offset of
// each curve by r towards the fillet, so it is a crossing of two offset
// curves: in closed form for lines and circles, whose offsets are lines and
// circles; else found by damped Newton on the two curve parameters, started
// from the feet of the pick point. A found radius is searched for along the
// one-parameter family of fillets by golden section on the distance from
// the centre to the pick, or by bisection on the tangency at a fixed point.
#include "host/curves2d/curve_fillet.h"

#include <array>
#include <cmath>
#include <limits>

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/round_curves.h"
#include "host/curves2d/typed_curve.h"
#include "host/vecmath/tolerance.h"

namespace {

bool Solvable(int kind) {
  return kind == kCurveKindLine || kind == kCurveKindArc || kind == kCurveKindEllipse || kind == kCurveKindBspline;
}

// The point at distance side * r to the left of the curve at s.
Point2d Offset(const TypedCurve2d* curve, double s, double side, double r) {
  Point2d p{};
  Vector2d d{};
  EvaluateTypedCurve2d(curve, s, &p);
  EvaluateTypedCurve2dDerivatives(curve, s, &d, nullptr);
  const UnitVector2d n = CreateUnitVector2d(PerpendicularVector2d(d));
  return p + (side * r) * n;
}

// The foot parameter of a point, lines taken unbounded.
double Foot(const TypedCurve2d* curve, Point2d p) {
  double s = 0.0;
  if ((curve->kind & 0xFF) == kCurveKindLine) {
    ProjectPointOnLine2d(static_cast<const Line2d*>(curve->curve), p, &s);
  } else {
    GetParameterOnTypedCurve2d(curve, p, &s);
  }
  return s;
}

// The distance to the curve, lines taken unbounded as Foot takes them.
double Distance(const TypedCurve2d* curve, Point2d p) {
  Point2d on{};
  EvaluateTypedCurve2d(curve, Foot(curve, p), &on);
  return GetDistancePoint2d(on, p);
}

double SideOf(const TypedCurve2d* curve, double s, Point2d p) {
  Point2d on{};
  Vector2d d{};
  EvaluateTypedCurve2d(curve, s, &on);
  EvaluateTypedCurve2dDerivatives(curve, s, &d, nullptr);
  return CrossVector2d(d, p - on) >= 0.0 ? 1.0 : -1.0;
}

double Scale(const TypedCurve2d* curve) {
  double low = 0.0, high = 0.0;
  GetParameterRangeTypedCurve2d(curve, &low, &high);
  return std::fabs(high - low) > 0.0 ? std::fabs(high - low) : 1.0;
}

// A fillet's centre and its tangent points on a and on b.
struct Solution {
  Point2d onA;
  Point2d onB;
  Point2d center;
};

Point2d At(const TypedCurve2d* curve, double s) {
  Point2d p{};
  EvaluateTypedCurve2d(curve, s, &p);
  return p;
}

// Newton with a difference Jacobian, damped when a step does not help.
bool CrossOffsets(const TypedCurve2d* a, const TypedCurve2d* b, double sideA, double sideB, double r, double s,
                  double t, Solution* out) {
  const double ha = 1e-7 * Scale(a), hb = 1e-7 * Scale(b);
  const auto residual = [&](double ss, double tt) { return Offset(a, ss, sideA, r) - Offset(b, tt, sideB, r); };
  Vector2d f = residual(s, t);
  for (int iteration = 0; iteration < 100 && GetLengthVector2d(f) >= 0.01 * GetDistanceTolerance(); ++iteration) {
    const Vector2d ds = (1.0 / (2.0 * ha)) * (residual(s + ha, t) - residual(s - ha, t));
    const Vector2d dt = (1.0 / (2.0 * hb)) * (residual(s, t + hb) - residual(s, t - hb));
    const double det = CrossVector2d(ds, dt);
    if (std::fabs(det) < 1e-300) return false;
    double stepS = -CrossVector2d(f, dt) / det;
    double stepT = -CrossVector2d(ds, f) / det;
    bool improved = false;
    for (int halving = 0; halving < 30 && !improved; ++halving, stepS *= 0.5, stepT *= 0.5) {
      const Vector2d next = residual(s + stepS, t + stepT);
      if (GetLengthVector2d(next) < GetLengthVector2d(f)) {
        s += stepS;
        t += stepT;
        f = next;
        improved = true;
      }
    }
    if (!improved) break;
  }
  if (GetLengthVector2d(f) >= GetDistanceTolerance()) return false;
  *out = {At(a, s), At(b, t), Offset(a, s, sideA, r)};
  return true;
}

// The offset by side * r to the left of the curve as it runs at s: a line
// moved over, or a circle grown or shrunk (through its centre to the other
// side when r passes its radius). `flip` is -1 in that last case.
RoundCurve2d RoundOffset(const TypedCurve2d* curve, const RoundCurve2d& round, double s, double side, double r,
                         double* flip) {
  Vector2d d{};
  EvaluateTypedCurve2dDerivatives(curve, s, &d, nullptr);
  *flip = 1.0;
  if (round.straight) {
    const UnitVector2d n = CreateUnitVector2d(PerpendicularVector2d(d));
    return {true, round.point + (side * r) * n, round.direction, 0.0};
  }
  // Left of a circle running counter-clockwise is its inside.
  const double counterClockwise = CrossVector2d(At(curve, s) - round.point, d) >= 0.0 ? 1.0 : -1.0;
  const double radius = round.radius - side * counterClockwise * r;
  if (radius < 0.0) *flip = -1.0;
  return {false, round.point, {0.0, 0.0}, std::fabs(radius)};
}

// A circle offset to its centre has no fillet of that radius on that side.
bool ShrunkToCentre(const RoundCurve2d& offset) { return !offset.straight && offset.radius < GetDistanceTolerance(); }

Point2d TouchOn(const RoundCurve2d& round, double flip, Point2d center) {
  if (round.straight) {
    const UnitVector2d u = CreateUnitVector2d(round.direction);
    return round.point + DotVector2d(center - round.point, ConvertUnitVector2dToVector2d(u)) * u;
  }
  const UnitVector2d out = CreateUnitVector2d(center - round.point);
  return round.point + (flip * round.radius) * out;
}

// Lines and circles: the centre is a crossing of the two offsets, the one
// nearest the pick; s and t only tell how each curve runs there.
bool CrossRoundOffsets(const TypedCurve2d* a, const TypedCurve2d* b, const RoundCurve2d& roundA,
                       const RoundCurve2d& roundB, double sideA, double sideB, double r, double s, double t, Point2d pick,
                       Solution* out) {
  double flipA = 1.0;
  double flipB = 1.0;
  const RoundCurve2d offsetA = RoundOffset(a, roundA, s, sideA, r, &flipA);
  const RoundCurve2d offsetB = RoundOffset(b, roundB, t, sideB, r, &flipB);
  if (ShrunkToCentre(offsetA) || ShrunkToCentre(offsetB)) return false;
  bool found = false;
  for (const Point2d& center : MeetRoundCurves2d(offsetA, offsetB)) {
    if (found && GetDistancePoint2d(center, pick) >= GetDistancePoint2d(out->center, pick)) continue;
    *out = {TouchOn(roundA, flipA, center), TouchOn(roundB, flipB, center), center};
    found = true;
  }
  return found;
}

// The fillet of radius r on the given sides of a and b, started from the
// parameters s and t near the pick.
bool SolveOnSides(const TypedCurve2d* a, const TypedCurve2d* b, double sideA, double sideB, double r, double s,
                  double t, Point2d pick, Solution* out) {
  RoundCurve2d roundA{};
  RoundCurve2d roundB{};
  if (GetRoundCurve2d(a, &roundA) && GetRoundCurve2d(b, &roundB)) {
    return CrossRoundOffsets(a, b, roundA, roundB, sideA, sideB, r, s, t, pick, out);
  }
  return CrossOffsets(a, b, sideA, sideB, r, s, t, out);
}

int MakeFillet(const Solution& solution, Arc2d* fillet) {
  Arc2d arc{};
  const int err = CreateArc2dFromCenter(&arc, solution.center, solution.onA, solution.onB);
  if (err != kCurveOk) return err;
  if (arc.sweepAngle > 3.141592653589793) SetDirectionArc2d(&arc, 0);
  *fillet = arc;
  return kCurveOk;
}

bool AreParallelLines(const TypedCurve2d* a, const TypedCurve2d* b) {
  if ((a->kind & 0xFF) != kCurveKindLine || (b->kind & 0xFF) != kCurveKindLine) return false;
  const auto* la = static_cast<const Line2d*>(a->curve);
  const auto* lb = static_cast<const Line2d*>(b->curve);
  return IsParallelVector2d({la->direction.x, la->direction.y}, {lb->direction.x, lb->direction.y});
}

int CheckPair(const TypedCurve2d* a, const TypedCurve2d* b, Arc2d* fillet) {
  if (!a || !b || !a->curve || !b->curve || !fillet) return kCurveInvalidArgument;
  if (!Solvable(a->kind & 0xFF) || !Solvable(b->kind & 0xFF)) return kCurveUnsupportedKind;
  if (AreParallelLines(a, b)) return kCurveParallel;
  return kCurveOk;
}

// The fillet of radius r on the pick's sides.
bool SolveOnPickSides(const TypedCurve2d* a, const TypedCurve2d* b, double r, Point2d pick, Solution* out) {
  const double s = Foot(a, pick), t = Foot(b, pick);
  return SolveOnSides(a, b, SideOf(a, s, pick), SideOf(b, t, pick), r, s, t, pick, out);
}

// The curve as it is, not run on past its ends, passes within tolerance.
bool LiesOnCurve(const TypedCurve2d* curve, Point2d p) {
  double distance = 0.0;
  return GetDistanceToTypedCurve2d(curve, p, &distance) == kCurveOk && distance < GetDistanceTolerance();
}

void AddDistinctCenter(const Solution& solution, const TypedCurve2d* a, const TypedCurve2d* b,
                       std::vector<Point2d>* centers) {
  if (!LiesOnCurve(a, solution.onA) || !LiesOnCurve(b, solution.onB)) return;
  for (const Point2d& known : *centers) {
    if (IsEqualPoint2d(known, solution.center)) return;
  }
  centers->push_back(solution.center);
}

// Parameters spread over the curve, where Newton starts for curves without
// a closed form.
std::array<double, 5> SpreadParameters(const TypedCurve2d* curve) {
  double low = 0.0, high = 0.0;
  GetParameterRangeTypedCurve2d(curve, &low, &high);
  std::array<double, 5> params{};
  for (std::size_t i = 0; i < params.size(); ++i) {
    params[i] = low + (high - low) * static_cast<double>(i) / static_cast<double>(params.size() - 1);
  }
  return params;
}

// The arc of the fillet found on the pick's sides, and how far the pick
// lies off its circle (positive outside).
struct PickedFillet {
  bool found;
  Solution solution;
  double gap;
};

PickedFillet FilletOnPickSides(const TypedCurve2d* a, const TypedCurve2d* b, double r, Point2d pick) {
  PickedFillet fillet{false, {}, 0.0};
  fillet.found = SolveOnPickSides(a, b, r, pick, &fillet.solution);
  if (fillet.found) fillet.gap = GetDistancePoint2d(fillet.solution.center, pick) - r;
  return fillet;
}

// Whether the pick lies on the fillet's arc between its tangent points.
bool ArcRunsThrough(const Solution& solution, Point2d pick) {
  Arc2d arc{};
  if (MakeFillet(solution, &arc) != kCurveOk) return false;
  const TypedCurve2d curve{&arc, kCurveKindArc};
  double distance = 0.0;
  return GetDistanceToTypedCurve2d(&curve, pick, &distance) == kCurveOk && distance < GetDistanceTolerance();
}

// The radius whose fillet arc runs through the pick: the pick's gap to the
// fillet's circle changes sign between samples of the radius, then
// bisection. Of several, the one whose tangent points lie nearest the pick.
bool SolveThroughPick(const TypedCurve2d* a, const TypedCurve2d* b, Point2d pick, Solution* out) {
  const double tolerance = GetDistanceTolerance();
  const double high = 4.0 * std::max(Distance(a, pick), Distance(b, pick)) + tolerance;
  constexpr int kSamples = 64;
  bool found = false;
  double nearest = std::numeric_limits<double>::infinity();
  double lastR = tolerance;
  PickedFillet last = FilletOnPickSides(a, b, lastR, pick);
  for (int i = 1; i <= kSamples; ++i) {
    // Denser near the small radii, where a corner's fillets crowd.
    const double t = static_cast<double>(i) / kSamples;
    const double r = tolerance + (high - tolerance) * t * t;
    const PickedFillet next = FilletOnPickSides(a, b, r, pick);
    if (last.found && next.found && (last.gap > 0.0) != (next.gap > 0.0)) {
      double low = lastR, upper = r;
      bool lowOutside = last.gap > 0.0;
      PickedFillet mid = next;
      for (int iteration = 0; iteration < 200 && upper - low > 1e-15 * (1.0 + upper); ++iteration) {
        const double m = 0.5 * (low + upper);
        mid = FilletOnPickSides(a, b, m, pick);
        if (!mid.found) break;
        ((mid.gap > 0.0) == lowOutside ? low : upper) = m;
      }
      if (mid.found && std::fabs(mid.gap) < tolerance && ArcRunsThrough(mid.solution, pick)) {
        const double reach = GetDistancePoint2d(mid.solution.onA, pick) + GetDistancePoint2d(mid.solution.onB, pick);
        if (reach < nearest) {
          nearest = reach;
          *out = mid.solution;
          found = true;
        }
      }
    }
    last = next;
    lastR = r;
  }
  return found;
}

}  // namespace

int IntersectCurvePair2d(const TypedCurve2d* a, const TypedCurve2d* b, double radius, std::vector<Point2d>* centers) {
  Arc2d unused{};
  const int err = CheckPair(a, b, &unused);
  if (err != kCurveOk) return err;
  if (!centers) return kCurveInvalidArgument;
  centers->clear();
  if (radius < GetDistanceTolerance()) return kCurveDegenerate;
  RoundCurve2d roundA{};
  RoundCurve2d roundB{};
  const bool round = GetRoundCurve2d(a, &roundA) && GetRoundCurve2d(b, &roundB);
  double s = 0.0, t = 0.0, unusedEnd = 0.0;
  GetParameterRangeTypedCurve2d(a, &s, &unusedEnd);
  GetParameterRangeTypedCurve2d(b, &t, &unusedEnd);
  for (double sideA : {1.0, -1.0}) {
    for (double sideB : {1.0, -1.0}) {
      if (round) {
        double flipA = 1.0;
        double flipB = 1.0;
        const RoundCurve2d offsetA = RoundOffset(a, roundA, s, sideA, radius, &flipA);
        const RoundCurve2d offsetB = RoundOffset(b, roundB, t, sideB, radius, &flipB);
        if (ShrunkToCentre(offsetA) || ShrunkToCentre(offsetB)) continue;
        for (const Point2d& center : MeetRoundCurves2d(offsetA, offsetB)) {
          AddDistinctCenter({TouchOn(roundA, flipA, center), TouchOn(roundB, flipB, center), center}, a, b, centers);
        }
        continue;
      }
      for (double startS : SpreadParameters(a)) {
        for (double startT : SpreadParameters(b)) {
          Solution solution{};
          if (CrossOffsets(a, b, sideA, sideB, radius, startS, startT, &solution)) {
            AddDistinctCenter(solution, a, b, centers);
          }
        }
      }
    }
  }
  return kCurveOk;
}

int ClassifyArc2dSide(const Arc2d* fillet, const Arc2d* leg, Point2d middle, int* code, Point2d* tangent) {
  if (!fillet || !leg || !code || !tangent) return kCurveInvalidArgument;
  const double tolerance = GetDistanceTolerance();
  const Point2d legCenter = GetCenterArc2d(leg);
  const Point2d filletCenter = GetCenterArc2d(fillet);
  const double legRadius = leg->majorRadius;
  const double filletRadius = fillet->majorRadius;
  const double apart = GetDistancePoint2d(legCenter, filletCenter);
  *code = 0;
  if (apart < tolerance) return kCurveOk;  // one centre: the circles never touch once
  const Vector2d toFillet = (1.0 / apart) * (filletCenter - legCenter);
  if (std::fabs(GetDistancePoint2d(legCenter, middle) - legRadius) < tolerance) {
    *code = 2;
  } else if (std::fabs(apart - (legRadius + filletRadius)) < tolerance) {
    *code = 1;
  } else if (std::fabs(apart - std::fabs(legRadius - filletRadius)) < tolerance) {
    *code = filletRadius < legRadius ? 3 : 2;
  } else {
    return kCurveOk;
  }
  *tangent = legCenter + (filletRadius < legRadius || *code == 1 ? legRadius : -legRadius) * toFillet;
  return kCurveOk;
}

int PrepareCurvePair2d(const TypedCurve2d* first, const TypedCurve2d* second, TypedCurve2d* a, TypedCurve2d* b) {
  if (!first || !second || !a || !b) return kCurveInvalidArgument;
  if (!Solvable(first->kind & 0xFF) || !Solvable(second->kind & 0xFF)) return kCurveUnsupportedKind;
  int err = CopyTypedCurve2d(first, a);
  if (err != kCurveOk) return err;
  err = CopyTypedCurve2d(second, b);
  if (err != kCurveOk) FreeTypedCurve2dPointer(a);
  return err;
}

int SolveCurvePair2d(const TypedCurve2d* a, const TypedCurve2d* b, double radius, Point2d pick, int pickSide,
                     Arc2d* fillet) {
  const int err = CheckPair(a, b, fillet);
  if (err != kCurveOk) return err;
  if (radius < GetDistanceTolerance()) return kCurveDegenerate;
  Solution best{};
  bool found = false;
  if (pickSide) {
    found = SolveOnPickSides(a, b, radius, pick, &best);
  } else {
    const double s = Foot(a, pick), t = Foot(b, pick);
    double nearest = std::numeric_limits<double>::infinity();
    for (double sideA : {1.0, -1.0}) {
      for (double sideB : {1.0, -1.0}) {
        Solution candidate{};
        if (!SolveOnSides(a, b, sideA, sideB, radius, s, t, pick, &candidate)) continue;
        const double distance = GetDistancePoint2d(candidate.center, pick);
        if (distance < nearest) {
          nearest = distance;
          best = candidate;
          found = true;
        }
      }
    }
  }
  return found ? MakeFillet(best, fillet) : kCurveNotConverged;
}

int SolveCurvePair2dWithValues(const TypedCurve2d* a, const TypedCurve2d* b, Point2d pick, int fixedEnds,
                               Point2d onA, Point2d onB, Arc2d* fillet) {
  const int err = CheckPair(a, b, fillet);
  if (err != kCurveOk) return err;
  if (fixedEnds == 0) {
    Solution through{};
    if (SolveThroughPick(a, b, pick, &through)) return MakeFillet(through, fillet);
    // Golden section on r over the distance from the fillet centre to the pick.
    double low = GetDistanceTolerance();
    double high = 4.0 * std::max(Distance(a, pick), Distance(b, pick)) + GetDistanceTolerance();
    const auto cost = [&](double r, Solution* solution) {
      return SolveOnPickSides(a, b, r, pick, solution) ? GetDistancePoint2d(solution->center, pick)
                                                       : std::numeric_limits<double>::infinity();
    };
    const double golden = 0.6180339887498949;
    Solution s1{}, s2{};
    double r1 = high - golden * (high - low), r2 = low + golden * (high - low);
    double c1 = cost(r1, &s1), c2 = cost(r2, &s2);
    for (int iteration = 0; iteration < 200 && high - low > 0.01 * GetDistanceTolerance(); ++iteration) {
      if (c1 <= c2) {
        high = r2;
        r2 = r1, c2 = c1, s2 = s1;
        r1 = high - golden * (high - low);
        c1 = cost(r1, &s1);
      } else {
        low = r1;
        r1 = r2, c1 = c2, s1 = s2;
        r2 = low + golden * (high - low);
        c2 = cost(r2, &s2);
      }
    }
    if (!std::isfinite(c1)) return kCurveNotConverged;
    return MakeFillet(s1, fillet);
  }
  if (fixedEnds != 1 && fixedEnds != 2) return kCurveInvalidArgument;
  // Touching the fixed curve at its point, the centre runs along that
  // curve's normal; the radius is where the centre is as far from the other
  // curve as from the point (bisection on that difference).
  const TypedCurve2d* fixedCurve = fixedEnds == 1 ? a : b;
  const TypedCurve2d* other = fixedEnds == 1 ? b : a;
  const double s = Foot(fixedCurve, fixedEnds == 1 ? onA : onB);
  const double side = SideOf(fixedCurve, s, pick);
  const auto gap = [&](double r) {
    return Distance(other, Offset(fixedCurve, s, side, r)) - r;
  };
  double low = GetDistanceTolerance(), high = low;
  while (gap(high) > 0.0 && high < 1e9) high *= 2.0;
  if (gap(low) <= 0.0 || gap(high) > 0.0) return kCurveNoSolution;
  while (high - low > 0.01 * GetDistanceTolerance() * (1.0 + high)) {
    const double mid = 0.5 * (low + high);
    (gap(mid) > 0.0 ? low : high) = mid;
  }
  const double r = 0.5 * (low + high);
  const Point2d center = Offset(fixedCurve, s, side, r);
  const Point2d onFixed = At(fixedCurve, s);
  const Point2d onOther = At(other, Foot(other, center));
  return MakeFillet({fixedEnds == 1 ? onFixed : onOther, fixedEnds == 1 ? onOther : onFixed, center}, fillet);
}

int ConvertTypedCurve2dForElement(const TypedCurve2d* curve, double* radius) {
  if (!curve || !curve->curve || !radius) return kCurveInvalidArgument;
  switch (curve->kind & 0xFF) {
    case kCurveKindArc: *radius = static_cast<const Arc2d*>(curve->curve)->majorRadius; return kCurveOk;
    case kCurveKindEllipse: *radius = static_cast<const Ellipse2d*>(curve->curve)->majorRadius; return kCurveOk;
    default: return kCurveUnsupportedKind;
  }
}
