// Fat lines and clipping (Sederberg and Nishita). The distance of a piece to
// a line is itself a Bezier polynomial whose control values are the control
// points' distances, so the convex hull of those values bounds where the
// piece can enter the band.
#include "host/curves2d/bezier_clip.h"

#include <algorithm>
#include <cmath>

bool GetFatLine2d(const BezierPiece& piece, int p, FatLine2d* line) {
  Vector2d along = piece.points[p] - piece.points[0];
  const bool throughEnds = DotVector2d(along, along) > 0.0;
  if (!throughEnds) {
    // A closed piece: towards its farthest control point instead.
    for (int i = 1; i < p; ++i) {
      const Vector2d offset = piece.points[i] - piece.points[0];
      if (DotVector2d(offset, offset) > DotVector2d(along, along)) along = offset;
    }
    if (DotVector2d(along, along) <= 0.0) return false;
  }
  line->origin = piece.points[0];
  line->normal = (1.0 / GetLengthVector2d(along)) * PerpendicularVector2d(along);
  double low = 0.0, high = 0.0;
  for (int i = 1; i < p; ++i) {
    const double d = DotVector2d(line->normal, piece.points[i] - line->origin);
    low = std::min(low, d);
    high = std::max(high, d);
  }
  // A cubic keeps within 3/4 of its inner points' distances when they lie on
  // one side of its chord, within 4/9 when on both.
  if (p == 3 && throughEnds) {
    const double d1 = DotVector2d(line->normal, piece.points[1] - line->origin);
    const double d2 = DotVector2d(line->normal, piece.points[2] - line->origin);
    const double shrink = d1 * d2 > 0.0 ? 0.75 : 4.0 / 9.0;
    low *= shrink;
    high *= shrink;
  }
  line->low = low;
  line->high = high;
  return true;
}

bool ClipBezierPieceToFatLine(const BezierPiece& piece, int p, const FatLine2d& line, double margin, double* from,
                              double* to) {
  const double low = line.low - margin, high = line.high + margin;
  double distance[kMaxBspOrder];
  for (int i = 0; i <= p; ++i) distance[i] = DotVector2d(line.normal, piece.points[i] - line.origin);
  // The hull's part inside the band reaches farthest either at a control
  // value inside the band or where a hull edge crosses one of its sides;
  // every chord of the control values stands in for the hull's edges.
  double first = 2.0, last = -1.0;
  const auto take = [&](double t) {
    first = std::min(first, t);
    last = std::max(last, t);
  };
  for (int i = 0; i <= p; ++i) {
    if (distance[i] >= low && distance[i] <= high) take(static_cast<double>(i) / p);
    for (int j = i + 1; j <= p; ++j) {
      for (const double side : {low, high}) {
        if ((distance[i] - side) * (distance[j] - side) >= 0.0) continue;
        const double share = (side - distance[i]) / (distance[j] - distance[i]);
        take((i + share * (j - i)) / p);
      }
    }
  }
  if (last < first) return false;
  *from = std::clamp(first, 0.0, 1.0);
  *to = std::clamp(last, 0.0, 1.0);
  return true;
}
