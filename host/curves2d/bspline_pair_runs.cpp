// Runs of two B-splines along each other, as the pair search finds them
// piece by piece, joined and told apart: a shared stretch, or a touch. A
// file of its own because it works on whole curves, after the search.
#include "host/curves2d/bspline_pair_runs.h"

#include <algorithm>
#include <utility>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_project.h"
#include "host/vecmath/range.h"

namespace {

// Curves that run within tolerance of each other along more than this share
// of the smaller curve's size share that stretch; a shorter run is a touch.
constexpr double kSharedShare = 1e-2;
// Parameters this close (as a share of the domain) are one place on a curve.
constexpr double kParamSlack = 1e-6;

// The diagonal of the box of the curve's poles.
double PoleSize(const BspCurve2d* curve) {
  Range2d range = CreateRange2dFromPoint(curve->poles[0]);
  for (int i = 1; i < curve->poleCount; ++i) ExtendRange2dByPoint(&range, curve->poles[i]);
  return GetDistancePoint2d(range.low, range.high);
}

// Runs that follow on along a, joined.
std::vector<BsplineRun2d> JoinRuns(std::vector<BsplineRun2d> runs, double slack) {
  std::sort(runs.begin(), runs.end(), [](const BsplineRun2d& x, const BsplineRun2d& y) { return x.lowA < y.lowA; });
  std::vector<BsplineRun2d> joined;
  for (const BsplineRun2d& run : runs) {
    if (!joined.empty() && run.lowA <= joined.back().highA + slack) {
      if (run.highA > joined.back().highA) {
        joined.back().highA = run.highA;
        joined.back().highB = run.highB;
      }
    } else {
      joined.push_back(run);
    }
  }
  return joined;
}

double RunLength(const BspCurve2d* a, const BsplineRun2d& run) {
  constexpr int kSteps = 8;
  double length = 0.0;
  Point2d last{};
  EvaluateBspCurve2d(a, run.lowA, &last);
  for (int i = 1; i <= kSteps; ++i) {
    Point2d next{};
    EvaluateBspCurve2d(a, run.lowA + (run.highA - run.lowA) * i / kSteps, &next);
    length += GetDistancePoint2d(last, next);
    last = next;
  }
  return length;
}

// An end of a shared stretch: of the point on a with its foot on b and the
// point on b with its foot on a, the closer pair.
BsplineMeeting2d StretchEnd(const BspCurve2d* a, const BspCurve2d* b, double ta, double tb) {
  Point2d onA{}, onB{}, footA{}, footB{};
  EvaluateBspCurve2d(a, ta, &onA);
  EvaluateBspCurve2d(b, tb, &onB);
  double ub = tb, ua = ta;
  ProjectPointOnBspCurve2d(b, onA, &ub);
  ProjectPointOnBspCurve2d(a, onB, &ua);
  EvaluateBspCurve2d(b, ub, &footB);
  EvaluateBspCurve2d(a, ua, &footA);
  if (GetDistancePoint2d(onA, footB) <= GetDistancePoint2d(footA, onB)) {
    return {ta, ub, InterpolatePoint2d(onA, footB, 0.5), true};
  }
  return {ua, tb, InterpolatePoint2d(footA, onB, 0.5), true};
}

}  // namespace

bool SettleBsplineRuns2d(const BspCurve2d* a, const BspCurve2d* b, std::vector<BsplineRun2d> found,
                         std::vector<BsplineMeeting2d>* meetings) {
  if (found.empty()) return false;
  double start = 0.0, end = 0.0;
  GetBspCurve2dParameterRange(a, &start, &end);
  const double slack = kParamSlack * (end - start);
  const std::vector<BsplineRun2d> runs = JoinRuns(std::move(found), slack);
  const double least = kSharedShare * std::min(PoleSize(a), PoleSize(b));
  std::vector<BsplineMeeting2d> added;
  bool shared = false;
  for (const BsplineRun2d& run : runs) {
    const auto along = [&](const BsplineMeeting2d& m) {
      return m.paramA >= run.lowA - slack && m.paramA <= run.highA + slack;
    };
    if (RunLength(a, run) >= least) {
      shared = true;
      std::erase_if(*meetings, along);
      added.push_back(StretchEnd(a, b, run.lowA, run.lowB));
      added.push_back(StretchEnd(a, b, run.highA, run.highB));
      continue;
    }
    const bool crossed = std::any_of(meetings->begin(), meetings->end(),
                                     [&](const BsplineMeeting2d& m) { return m.converged && along(m); });
    std::erase_if(*meetings, [&](const BsplineMeeting2d& m) { return !m.converged && along(m); });
    if (crossed) continue;
    const double ta = 0.5 * (run.lowA + run.highA), tb = 0.5 * (run.lowB + run.highB);
    Point2d onA{}, onB{};
    EvaluateBspCurve2d(a, ta, &onA);
    EvaluateBspCurve2d(b, tb, &onB);
    added.push_back({ta, tb, InterpolatePoint2d(onA, onB, 0.5), false});
  }
  meetings->insert(meetings->end(), added.begin(), added.end());
  return shared;
}

