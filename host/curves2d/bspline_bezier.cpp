// Bezier conversion by knot insertion (Boehm) and the way back by knot
// removal (Tiller's algorithm, as in Piegl and Tiller's book), which keeps
// only the knots whose removal moves no pole by more than the tolerance.
#include "host/curves2d/bspline_bezier.h"

#include <algorithm>
#include <vector>

#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/vecmath/tolerance.h"

namespace {

// Compares knots exactly, so end knots that differ only by rounding count as unclamped.
bool IsClamped(const BspCurve2d* curve) {
  const int k = curve->order;
  for (int i = 1; i < k; ++i) {
    if (curve->knots[i] != curve->knots[0] || curve->knots[curve->poleCount + i] != curve->knots[curve->poleCount])
      return false;
  }
  return true;
}

Point2d Combine(double a, Point2d p, double b, Point2d q) { return {a * p.x + b * q.x, a * p.y + b * q.y}; }

// Removes up to num occurrences of the knot at index r (multiplicity s);
// answers how many went.
int RemoveKnot(BspCurve2d* curve, int r, int s, int num, double tolerance) {
  const int n = curve->poleCount - 1;
  const int p = curve->order - 1;
  const int m = n + p + 1;
  const int ord = p + 1;
  const double u = curve->knots[r];
  const double* U = curve->knots;
  Point2d* P = curve->poles;
  // Middle of the affected poles, where the surplus ones are dropped at the end. For order 4, r =
  // 6 and s = 3, fout, first and last are all 3.
  const int fout = (2 * r - s - p) / 2;
  int last = r - s;
  int first = r - p;
  std::vector<Point2d> temp(2 * p + 1 + num);
  int t = 0;
  for (; t < num; ++t) {
    const int off = first - 1;
    temp[0] = P[off];
    temp[last + 1 - off] = P[last + 1];
    int i = first, j = last, ii = 1, jj = last - off;
    // Solves the insertion equations backwards for the new poles, from both ends towards the
    // middle. The results stay in temp, so a refused pass leaves P as it was.
    while (j - i > t) {
      const double alfi = (u - U[i]) / (U[i + ord + t] - U[i]);
      const double alfj = (u - U[j - t]) / (U[j + ord] - U[j - t]);
      temp[ii] = Combine(1.0 / alfi, P[i], -(1.0 - alfi) / alfi, temp[ii - 1]);
      temp[jj] = Combine(1.0 / (1.0 - alfj), P[j], -alfj / (1.0 - alfj), temp[jj + 1]);
      ++i, ++ii, --j, --jj;
    }
    // Both sides must agree where they meet. With the numbers above, the first pass asks whether
    // P[3] lies between P[2] and P[4] at the ratio the knots give; the second compares temp[1]
    // with temp[3].
    bool removable = false;
    if (j - i < t) {
      removable = GetDistancePoint2d(temp[ii - 1], temp[jj + 1]) <= tolerance;
    } else {
      const double alfi = (u - U[i]) / (U[i + ord + t] - U[i]);
      removable = GetDistancePoint2d(P[i], Combine(alfi, temp[ii + t + 1], 1.0 - alfi, temp[ii - 1])) <= tolerance;
    }
    if (!removable) break;
    i = first;
    j = last;
    while (j - i > t) {
      P[i] = temp[i - off];
      P[j] = temp[j - off];
      ++i, --j;
    }
    // The next pass reaches one pole further on either side.
    --first;
    ++last;
  }
  if (t == 0) return 0;
  for (int k = r + 1; k <= m; ++k) curve->knots[k - t] = curve->knots[k];
  int j = fout, i = fout;
  // Widens the gap right and left of fout in turn: from fout = 3, t = 1 drops pole 3, t = 2 poles
  // 3 and 4, t = 3 poles 2 to 4.
  for (int k = 1; k < t; ++k) {
    if (k % 2 == 1) {
      ++i;
    } else {
      --j;
    }
  }
  for (int k = i + 1; k <= n; ++k) P[j++] = P[k];
  curve->poleCount -= t;
  curve->knotCount -= t;
  return t;
}

}  // namespace

// Order 4 with 6 poles has 3 spans, giving 3 * 3 + 1 = 10. Repeated interior knots make fewer
// spans, so the result is then more than the form needs.
int GetBezierPoleCount(const BspCurve2d* curve) {
  return (curve->order - 1) * (curve->poleCount - curve->order + 1) + 1;
}

int ConvertBspCurve2dToBezier(const BspCurve2d* source, BspCurve2d* bezier) {
  if (!IsValidBspCurve2d(source) || !bezier || !bezier->poles || !bezier->knots) return kCurveInvalidArgument;
  if (!IsClamped(source)) return kCurveUnsupportedKind;
  BspCurve2d work{};
  int err = CopyBspCurve2dData(source, &work);
  if (err != kCurveOk) return err;
  const int p = source->order - 1;
  double start = 0.0, end = 0.0;
  GetBspCurve2dParameterRange(source, &start, &end);
  // Walks the source's knots because insertion shifts those of work; a repeated value is handled
  // at its first occurrence.
  for (int i = source->order; i < source->poleCount && err == kCurveOk; ++i) {
    const double u = source->knots[i];
    if (u <= start || u >= end || (i > source->order && source->knots[i - 1] == u)) continue;
    const int multiplicity = static_cast<int>(std::count(work.knots, work.knots + work.knotCount, u));
    if (multiplicity < p) err = InsertKnotBspCurve2d(&work, u, p - multiplicity);
  }
  // On entry bezier->poleCount is the capacity, and nothing is written to bezier until this check
  // passes.
  if (err == kCurveOk && work.poleCount > bezier->poleCount) err = kCurveOutOfRange;
  if (err == kCurveOk) {
    std::copy_n(work.poles, work.poleCount, bezier->poles);
    std::copy_n(work.knots, work.knotCount, bezier->knots);
    bezier->poleCount = work.poleCount;
    bezier->knotCount = work.knotCount;
    bezier->order = work.order;
    bezier->form = source->form;
  }
  // Also reached when an insertion failed, since work has its own arrays.
  FreeBspCurve2dData(&work);
  return err;
}

int ConvertBezierToBspCurve2d(BspCurve2d* curve) {
  if (!IsValidBspCurve2d(curve)) return kCurveInvalidArgument;
  double start = 0.0, end = 0.0;
  GetBspCurve2dParameterRange(curve, &start, &end);
  // Right to left, so that removing a knot leaves the indexes of the knots
  // still to visit alone.
  int index = curve->poleCount - 1;
  while (index >= curve->order) {
    const double u = curve->knots[index];
    int first = index;
    while (first > 0 && curve->knots[first - 1] == u) --first;
    // RemoveKnot takes the last occurrence as r. Whatever it refuses to remove simply stays, so
    // its answer is not needed.
    if (u > start && u < end) RemoveKnot(curve, index, index - first + 1, index - first + 1, GetDistanceTolerance());
    // For order 4 and 10 poles with two triple interior knots, index goes 9, 6, 3 and the loop
    // ends.
    index = first - 1;
  }
  return kCurveOk;
}
