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
    // Highest m first: row m is made from row m - 1 (an end knot more),
    // row 0 from itself, so every row reads a row not yet overwritten.
    for (int m = r; m >= 0; --m) {
      const int from = m == 0 ? 0 : m - 1;
      const double t = m == 0 ? u[span] : u[span + 1];
      for (int j = r; j <= p; ++j) {
        const int k = span - p + j;  // the global index of pole j
        const double alpha = (t - u[k]) / (u[k + p + 1 - r] - u[k]);
        level[m][j - r] = (1.0 - alpha) * level[from][j - r] + alpha * level[from][j - r + 1];
      }
    }
  }
  for (int m = 0; m <= p; ++m) piece->points[m] = level[m][0];
  piece->low = u[span];
  piece->high = u[span + 1];
}

Vector2d EvaluateBezier(const Vector2d* points, int p, double s) {
  Vector2d d[kMaxBspOrder];
  std::copy(points, points + p + 1, d);
  for (int r = 1; r <= p; ++r) {
    for (int j = 0; j <= p - r; ++j) d[j] = (1.0 - s) * d[j] + s * d[j + 1];
  }
  return d[0];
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
  BezierPiece head, tail, part;
  SplitBezierPieceAt(piece, p, to, &head, &tail);
  if (from <= 0.0) return head;
  SplitBezierPieceAt(head, p, from / to, &tail, &part);
  return part;
}
