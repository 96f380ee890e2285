// Bezier pieces of B-spline spans: the blossoming that turns a span's poles
// into Bezier points, and de Casteljau evaluation and halving, shared by the
// nearest-point search and the intersections.
#include "host/curves2d/bezier_span.h"

#include <algorithm>

// Bezier point m is the blossom of m copies of the span's end knot and p - m
// of its start knot, by de Boor's triangle with one argument per level. The
// blossom does not care about the order of its arguments, so a level's
// points depend only on how many end knots were used so far, and the
// triangles of all Bezier points share their levels.
void GetSpanBezierPiece(const BspCurve2d* curve, int span, BezierPiece* piece, Point2d* base) {
  const int p = curve->order - 1;
  const double* u = curve->knots;
  *base = curve->poles[span - p];
  // level[m][j]: pole j of the current level with m end knots used.
  Vector2d level[kMaxBspOrder][kMaxBspOrder];
  for (int j = 0; j <= p; ++j) level[0][j] = curve->poles[span - p + j] - *base;
  for (int r = 1; r <= p; ++r) {
    // A level's knot widths are the same for every m: divide once.
    double inverse[kMaxBspOrder];
    for (int j = r; j <= p; ++j) {
      const int k = span - p + j;  // the global index of pole j
      inverse[j] = 1.0 / (u[k + p + 1 - r] - u[k]);
    }
    // Highest m first: row m is made from row m - 1 (an end knot more),
    // row 0 from itself, so every row reads a row not yet overwritten.
    for (int m = r; m >= 0; --m) {
      const int from = m == 0 ? 0 : m - 1;
      const double t = m == 0 ? u[span] : u[span + 1];
      for (int j = r; j <= p; ++j) {
        const double alpha = (t - u[span - p + j]) * inverse[j];
        level[m][j - r] = (1.0 - alpha) * level[from][j - r] + alpha * level[from][j - r + 1];
      }
    }
  }
  for (int m = 0; m <= p; ++m) piece->points[m] = level[m][0];
  piece->low = u[span];
  piece->high = u[span + 1];
}

// A clamped curve gives all its pieces in one sweep of knot insertion
// (Piegl and Tiller's decomposition): each interior knot is raised to
// multiplicity p once, where span by span every piece would cost a whole
// blossom. Points are kept relative to the first pole, then to each piece's
// own first point. Unclamped curves, and curves broken by an inner knot of
// full multiplicity, go span by span.
std::vector<BezierSpan> GetBezierSpans(const BspCurve2d* curve) {
  std::vector<BezierSpan> spans;
  const int p = curve->order - 1;
  const int n = curve->poleCount;
  const double* u = curve->knots;
  spans.reserve(n - p);
  bool decomposable = u[0] == u[p] && u[n] == u[n + p];
  for (int i = p + 1; decomposable && i + p < n; ++i) decomposable = u[i + p] > u[i];  // no inner knot beyond p
  if (!decomposable) {
    for (int span = p; span < n; ++span) {
      if (u[span + 1] <= u[span]) continue;
      BezierSpan s;
      GetSpanBezierPiece(curve, span, &s.piece, &s.base);
      spans.push_back(s);
    }
    return spans;
  }
  const Point2d origin = curve->poles[0];
  Vector2d points[kMaxBspOrder], next[kMaxBspOrder];
  for (int i = 0; i <= p; ++i) points[i] = curve->poles[i] - origin;
  const int last = n + p;  // the last knot's index
  int a = p, b = p + 1;
  while (b < last) {
    const int first = b;
    while (b < last && u[b + 1] == u[b]) ++b;
    const int multiplicity = b - first + 1;
    if (multiplicity < p) {
      double alphas[kMaxBspOrder];
      for (int j = p; j > multiplicity; --j) alphas[j - multiplicity - 1] = (u[b] - u[a]) / (u[a + j] - u[a]);
      const int inserted = p - multiplicity;
      for (int j = 1; j <= inserted; ++j) {
        const int from = multiplicity + j;
        for (int k = p; k >= from; --k) {
          const double alpha = alphas[k - from];
          points[k] = alpha * points[k] + (1.0 - alpha) * points[k - 1];
        }
        next[inserted - j] = points[p];
      }
    }
    BezierSpan s;
    s.base = origin + points[0];
    for (int i = 0; i <= p; ++i) s.piece.points[i] = points[i] - points[0];
    s.piece.low = u[a];
    s.piece.high = u[b];
    spans.push_back(s);
    if (b < last) {
      for (int i = std::max(p - multiplicity, 0); i <= p; ++i) next[i] = curve->poles[b - p + i] - origin;
      std::copy(next, next + p + 1, points);
      a = b;
      ++b;
    }
  }
  return spans;
}

Vector2d EvaluateBezier(const Vector2d* points, int p, double s) {
  Vector2d d[kMaxBspOrder];
  std::copy(points, points + p + 1, d);
  for (int r = 1; r <= p; ++r) {
    for (int j = 0; j <= p - r; ++j) d[j] = (1.0 - s) * d[j] + s * d[j + 1];
  }
  return d[0];
}

Vector2d EvaluateBezierWithDerivative(const Vector2d* points, int p, double s, Vector2d* derivative) {
  if (p == 0) {
    *derivative = {0.0, 0.0};
    return points[0];
  }
  // Down to the last level but one, whose two points' chord is the tangent.
  Vector2d d[kMaxBspOrder];
  const double t = 1.0 - s;
  if (p == 1) {
    d[0] = points[0];
    d[1] = points[1];
  }
  for (int j = 0; p > 1 && j < p; ++j) d[j] = t * points[j] + s * points[j + 1];
  for (int r = 2; r < p; ++r) {
    for (int j = 0; j <= p - r; ++j) d[j] = t * d[j] + s * d[j + 1];
  }
  *derivative = static_cast<double>(p) * (d[1] - d[0]);
  return t * d[0] + s * d[1];
}

void SplitBezierPieceAt(const BezierPiece& piece, int p, double s, BezierPiece* left, BezierPiece* right) {
  Vector2d d[kMaxBspOrder];
  std::copy(piece.points, piece.points + p + 1, d);
  const double at = piece.low + s * (piece.high - piece.low);
  left->low = piece.low;
  left->high = at;
  right->low = at;
  right->high = piece.high;
  left->points[0] = d[0];
  right->points[p] = d[p];
  for (int r = 1; r <= p; ++r) {
    for (int j = 0; j <= p - r; ++j) d[j] = (1.0 - s) * d[j] + s * d[j + 1];
    left->points[r] = d[0];
    right->points[p - r] = d[p - r];
  }
}

void SplitBezierPiece(const BezierPiece& piece, int p, BezierPiece* left, BezierPiece* right) {
  SplitBezierPieceAt(piece, p, 0.5, left, right);
}

BezierPiece GetBezierPieceBetween(const BezierPiece& piece, int p, double from, double to) {
  // The part before `to` is the first point of each of de Casteljau's
  // levels at to; the part of that after from / to, the last of each level.
  Vector2d d[kMaxBspOrder], head[kMaxBspOrder];
  std::copy(piece.points, piece.points + p + 1, d);
  head[0] = d[0];
  for (int r = 1; r <= p; ++r) {
    for (int j = 0; j <= p - r; ++j) d[j] = (1.0 - to) * d[j] + to * d[j + 1];
    head[r] = d[0];
  }
  const double s = from / to;
  BezierPiece part;
  part.points[p] = head[p];
  for (int r = 1; r <= p; ++r) {
    for (int j = 0; j <= p - r; ++j) head[j] = (1.0 - s) * head[j] + s * head[j + 1];
    part.points[p - r] = head[p - r];
  }
  part.low = piece.low + from * (piece.high - piece.low);
  part.high = piece.low + to * (piece.high - piece.low);
  return part;
}
