// Cutting a B-spline between two parameters by knot insertion, and turning
// its poles and knots round.
#include "host/curves2d/bspline_stretch.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_memory.h"

// The knots from u0 to u1 are raised to order - 1, so that the poles between
// the two blocks are the stretch's own.
BspCurve2d* ExtractBspCurve2dStretch(const BspCurve2d& source, double u0, double u1) {
  BspCurve2d* copy = AllocBspCurve2d();
  if (copy == nullptr || CopyBspCurve2dData(&source, copy) != 0) {
    if (copy != nullptr) FreeBspCurve2d(copy);
    return nullptr;
  }
  const int order = copy->order;
  const auto multiplicity = [&](double u) {
    return static_cast<int>(std::count_if(copy->knots, copy->knots + copy->knotCount,
                                          [u](double knot) { return std::fabs(knot - u) <= 1e-12; }));
  };
  for (const double u : {u0, u1}) {
    const int missing = order - 1 - multiplicity(u);
    // The clamped domain ends already hold a full block.
    if (missing > 0) InsertKnotBspCurve2d(copy, u, missing);
  }
  int lastOfFirst = -1;
  int firstOfSecond = -1;
  for (int i = 0; i < copy->knotCount; ++i) {
    if (std::fabs(copy->knots[i] - u0) <= 1e-12) lastOfFirst = i;
    if (firstOfSecond < 0 && std::fabs(copy->knots[i] - u1) <= 1e-12) firstOfSecond = i;
  }
  const int firstPole = lastOfFirst - (order - 2) - 1;
  const int lastPole = firstOfSecond - 1;
  const int poles = lastPole - firstPole + 1;
  BspCurve2d* stretch = AllocBspCurve2d();
  if (lastOfFirst < 0 || firstOfSecond < 0 || firstPole < 0 || poles < order || stretch == nullptr ||
      AllocBspCurve2dData(stretch, poles, order) != 0) {
    if (stretch != nullptr) FreeBspCurve2d(stretch);
    FreeBspCurve2d(copy);
    return nullptr;
  }
  std::copy(copy->poles + firstPole, copy->poles + firstPole + poles, stretch->poles);
  int knot = 0;
  for (int i = 0; i < order; ++i) stretch->knots[knot++] = u0;
  for (int i = lastOfFirst + 1; i < firstOfSecond; ++i) stretch->knots[knot++] = copy->knots[i];
  for (int i = 0; i < order; ++i) stretch->knots[knot++] = u1;
  FreeBspCurve2d(copy);
  return stretch;
}

void ReverseBspCurve2d(BspCurve2d* curve) {
  if (curve == nullptr || curve->poles == nullptr || curve->knots == nullptr || curve->knotCount < 1) return;
  std::reverse(curve->poles, curve->poles + curve->poleCount);
  const double sum = curve->knots[0] + curve->knots[curve->knotCount - 1];
  std::reverse(curve->knots, curve->knots + curve->knotCount);
  for (int i = 0; i < curve->knotCount; ++i) curve->knots[i] = sum - curve->knots[i];
}
