// The fillet arc from the curve solver, and the legs' new ends from it.
#include "host/elements/fillet_fit.h"

#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_fillet.h"
#include "host/curves2d/ellipse2d.h"

namespace host {
namespace {

// The solver's answers that mean the pair has no such fillet, as opposed to
// curves it cannot work on.
bool MeansNoFillet(int err) {
  return err == kCurveNoSolution || err == kCurveParallel || err == kCurveDegenerate || err == kCurveOutOfRange ||
         err == kCurveInvalidArgument || err == kCurveNotConverged;
}

// A step along the arc small against any radius a drawing uses, to take the
// arc's direction at its ends.
constexpr double kEndStep = 1e-6;

}  // namespace

HRESULT FitFillet(IUnknown* first, IUnknown* second, double radius, Point2d pick, FilletFit* fit) {
  const OwnedCurve firstCurve = LegCurve(first);
  const OwnedCurve secondCurve = LegCurve(second);
  if (firstCurve.get().curve == nullptr || secondCurve.get().curve == nullptr) return E_FAIL;
  TypedCurve2d a{};
  TypedCurve2d b{};
  if (PrepareCurvePair2d(&firstCurve.get(), &secondCurve.get(), &a, &b) != kCurveOk) return E_FAIL;
  const OwnedCurve preparedA(a.curve, a.kind);
  const OwnedCurve preparedB(b.curve, b.kind);
  Arc2d arc{};
  const int err = radius < 0.0 ? SolveCurvePair2dWithValues(&a, &b, pick, 0, {0.0, 0.0}, {0.0, 0.0}, &arc)
                               : SolveCurvePair2d(&a, &b, radius, pick, 1, &arc);
  if (err != kCurveOk) return MeansNoFillet(err) ? S_FALSE : E_FAIL;

  Point2d start{};
  Point2d end{};
  GetArc2dEndPoints(&arc, &start, &end);
  Point2d afterStart{};
  Point2d beforeEnd{};
  EvaluateArc2d(&arc, kEndStep, &afterStart);
  EvaluateArc2d(&arc, 1.0 - kEndStep, &beforeEnd);
  FilletFit found{arc, arc.majorRadius, {}};
  if (!PlanLegTrim(first, firstCurve.get(), start, afterStart - start, &found.trims[0]) ||
      !PlanLegTrim(second, secondCurve.get(), end, beforeEnd - end, &found.trims[1])) {
    return S_FALSE;
  }
  *fit = found;
  return S_OK;
}

}  // namespace host
