// Meetings of two B-splines by subdivision of their span pieces. A piece
// lies in the box of its control points, so pairs whose boxes stay apart
// hold no meeting; halving shrinks the boxes towards the curves, and once
// both pieces are nearly straight their chords give Newton's method a seed
// from which it converges at any crossing that is not a touch.
#include "host/curves2d/bspline_pair_meetings.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/bezier_span.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/line2d.h"

namespace {

// Control points within this fraction of the chord's length from it: the
// piece is straight enough for its chord to seed Newton's method.
constexpr double kStraight = 1e-3;
// Pairs halved this often are far below any tolerance; this also bounds the
// work where two curves share a stretch.
constexpr int kMaxDepth = 48;

struct Box {
  double lowX, lowY, highX, highY;
};

// The box of a piece's points, shifted by offset (into the other curve's
// frame).
Box BoxOf(const BezierPiece& piece, int p, Vector2d offset) {
  Box box{1e300, 1e300, -1e300, -1e300};
  for (int i = 0; i <= p; ++i) {
    const Vector2d q = offset + piece.points[i];
    box.lowX = std::min(box.lowX, q.x);
    box.lowY = std::min(box.lowY, q.y);
    box.highX = std::max(box.highX, q.x);
    box.highY = std::max(box.highY, q.y);
  }
  return box;
}

bool Overlap(const Box& a, const Box& b, double margin) {
  return a.lowX <= b.highX + margin && b.lowX <= a.highX + margin && a.lowY <= b.highY + margin &&
         b.lowY <= a.highY + margin;
}

double Size(const Box& box) { return std::hypot(box.highX - box.lowX, box.highY - box.lowY); }

// How far the piece's control points stray from its chord.
double Deviation(const BezierPiece& piece, int p) {
  const Vector2d chord = piece.points[p] - piece.points[0];
  const double length = GetLengthVector2d(chord);
  double most = 0.0;
  for (int i = 1; i < p; ++i) {
    const Vector2d offset = piece.points[i] - piece.points[0];
    most = std::max(most, length > 0.0 ? std::fabs(CrossVector2d(chord, offset)) / length : GetLengthVector2d(offset));
  }
  return most;
}

bool IsStraight(const BezierPiece& piece, int p, double tolerance) {
  const double deviation = Deviation(piece, p);
  return deviation <= tolerance || deviation <= kStraight * GetLengthVector2d(piece.points[p] - piece.points[0]);
}

Vector2d Derivative(const BezierPiece& piece, int p, double s) {
  Vector2d d[kMaxBspOrder];
  for (int i = 0; i < p; ++i) d[i] = static_cast<double>(p) * (piece.points[i + 1] - piece.points[i]);
  return EvaluateBezier(d, p - 1, s);
}

struct Search {
  int pa, pb;
  Vector2d offset;  // a's base less b's base
  Point2d baseB;
  double tolerance;
  std::vector<BsplineMeeting2d>* out;
};

// Newton's method on A(s) + offset - B(w) = 0 from the chords' nearest
// points; a meeting is kept only inside both pieces.
void Meet(const Search& search, const BezierPiece& a, const BezierPiece& b) {
  double s = 0.0, w = 0.0;
  const double gap = NearestOnSegments2d(search.offset + a.points[0], search.offset + a.points[search.pa], b.points[0],
                                     b.points[search.pb], &s, &w);
  if (gap > Deviation(a, search.pa) + Deviation(b, search.pb) + search.tolerance) return;
  Vector2d f = search.offset + EvaluateBezier(a.points, search.pa, s) - EvaluateBezier(b.points, search.pb, w);
  bool converged = false;
  for (int iteration = 0; iteration < 30 && !converged; ++iteration) {
    const Vector2d da = Derivative(a, search.pa, s), db = Derivative(b, search.pb, w);
    const double det = CrossVector2d(db, da);
    if (std::fabs(det) <= 1e-300) break;
    // Solve da ds - db dw = -f.
    const double ds = CrossVector2d(db, f) / det, dw = CrossVector2d(da, f) / det;
    s = std::clamp(s - ds, -0.5, 1.5);
    w = std::clamp(w - dw, -0.5, 1.5);
    f = search.offset + EvaluateBezier(a.points, search.pa, s) - EvaluateBezier(b.points, search.pb, w);
    converged = std::fabs(ds) + std::fabs(dw) <= 1e-14;
  }
  const double slack = 1e-9;
  const bool inside = s >= -slack && s <= 1.0 + slack && w >= -slack && w <= 1.0 + slack;
  const bool met = inside && GetLengthVector2d(f) < search.tolerance;
  if (!met) {
    if (!inside) return;
    // A touch: Newton stalls on the singular Jacobian; the caller's damped
    // refinement takes it from the chords' nearest points.
    NearestOnSegments2d(search.offset + a.points[0], search.offset + a.points[search.pa], b.points[0],
                    b.points[search.pb], &s, &w);
  }
  s = std::clamp(s, 0.0, 1.0);
  w = std::clamp(w, 0.0, 1.0);
  const Vector2d onA = search.offset + EvaluateBezier(a.points, search.pa, s);
  const Vector2d onB = EvaluateBezier(b.points, search.pb, w);
  const Point2d point = search.baseB + 0.5 * (onA + onB);
  search.out->push_back({a.low + s * (a.high - a.low), b.low + w * (b.high - b.low), point, met});
}

void Subdivide(const Search& search, const BezierPiece& a, const BezierPiece& b, int depth) {
  const Box boxA = BoxOf(a, search.pa, search.offset), boxB = BoxOf(b, search.pb, {0.0, 0.0});
  if (!Overlap(boxA, boxB, search.tolerance)) return;
  const bool straightA = IsStraight(a, search.pa, search.tolerance);
  const bool straightB = IsStraight(b, search.pb, search.tolerance);
  if ((straightA && straightB) || depth >= kMaxDepth) {
    Meet(search, a, b);
    return;
  }
  BezierPiece halves[2];
  const bool halveA = !straightA && (straightB || Size(boxA) >= Size(boxB));
  if (halveA) {
    SplitBezierPiece(a, search.pa, &halves[0], &halves[1]);
    for (const BezierPiece& half : halves) Subdivide(search, half, b, depth + 1);
  } else {
    SplitBezierPiece(b, search.pb, &halves[0], &halves[1]);
    for (const BezierPiece& half : halves) Subdivide(search, a, half, depth + 1);
  }
}

struct Span {
  BezierPiece piece;
  Point2d base;
};

std::vector<Span> SpansOf(const BspCurve2d* curve) {
  std::vector<Span> spans;
  for (int span = curve->order - 1; span < curve->poleCount; ++span) {
    if (curve->knots[span + 1] <= curve->knots[span]) continue;
    Span s{};
    GetSpanBezierPiece(curve, span, &s.piece, &s.base);
    spans.push_back(s);
  }
  return spans;
}

}  // namespace

int FindBsplineMeetings2d(const BspCurve2d* a, const BspCurve2d* b, double tolerance,
                          std::vector<BsplineMeeting2d>* out) {
  if (!IsValidBspCurve2d(a) || !IsValidBspCurve2d(b) || !out) return kCurveInvalidArgument;
  const std::vector<Span> spansA = SpansOf(a), spansB = SpansOf(b);
  for (const Span& sb : spansB) {
    for (const Span& sa : spansA) {
      const Search search{a->order - 1, b->order - 1, sa.base - sb.base, sb.base, tolerance, out};
      Subdivide(search, sa.piece, sb.piece, 0);
    }
  }
  return kCurveOk;
}
