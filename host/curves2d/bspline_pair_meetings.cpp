// Meetings of two B-splines by Bezier clipping of their span pieces. A piece
// lies in the box of its control points and in the fat line of its chord,
// so pairs whose boxes stay apart hold no meeting, and clipping each piece
// to the other's fat line keeps only what can meet. Clipping converges
// quadratically at a crossing; where it stalls (the pieces cross more than
// once, touch or run together) the larger piece is halved. Once both pieces
// are straight within tolerance their chords seed Newton's method on the two
// whole spans, so the subdivision costs no precision.
#include "host/curves2d/bspline_pair_meetings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/curves2d/bezier_clip.h"
#include "host/curves2d/bezier_span.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_pair_runs.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/line2d.h"

namespace {

// A round of clips that keeps more than this share of both pieces stalls.
constexpr double kStalledClip = 0.8;
// Clips and halvings along one branch: far below any tolerance, and a
// bound on the work where the curves run together.
constexpr int kMaxDepth = 64;
// Straight also when the deviation is this small a share of the chord:
// coordinates far larger than the tolerance round by more than it.
constexpr double kRelativeStraight = 1e-9;
// Chords at a smaller sine than this run nearly the same way.
constexpr double kSideBySide = 0.5;
// Points of one piece tried against the other for lying along it.
constexpr int kCoincidenceSamples = 5;

struct Box {
  double lowX, lowY, highX, highY;
};

Box BoxOf(const Vector2d* points, int count) {
  Box box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (int i = 1; i < count; ++i) {
    box.lowX = std::min(box.lowX, points[i].x);
    box.lowY = std::min(box.lowY, points[i].y);
    box.highX = std::max(box.highX, points[i].x);
    box.highY = std::max(box.highY, points[i].y);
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

// The search over one pair of spans, a's piece moved into b's frame.
class SpanPairSearch {
 public:
  SpanPairSearch(int pa, int pb, double tolerance, const BezierPiece& spanA, const BezierPiece& spanB, Point2d baseB,
                 std::vector<BsplineMeeting2d>* meetings, std::vector<BsplineRun2d>* runs)
      : pa_(pa), pb_(pb), tolerance_(tolerance), spanA_(spanA), spanB_(spanB), baseB_(baseB), meetings_(meetings),
        runs_(runs) {}

  void Search() { Pair(spanA_, spanB_, 0); }

 private:
  bool IsStraight(const BezierPiece& piece, int p, double deviation) const {
    return deviation <= tolerance_ ||
           deviation <= kRelativeStraight * GetLengthVector2d(piece.points[p] - piece.points[0]);
  }

  void Pair(BezierPiece a, BezierPiece b, int depth) {
    for (;; ++depth) {
      const Box boxA = BoxOf(a.points, pa_ + 1), boxB = BoxOf(b.points, pb_ + 1);
      if (!Overlap(boxA, boxB, tolerance_)) return;
      const double deviationA = Deviation(a, pa_), deviationB = Deviation(b, pb_);
      const bool straightA = IsStraight(a, pa_, deviationA), straightB = IsStraight(b, pb_, deviationB);
      if ((straightA && straightB) || depth >= kMaxDepth) {
        Settle(a, b, deviationA + deviationB + tolerance_);
        return;
      }
      if (AreTransversal(a, b)) {
        double s = 0.0, w = 0.0;
        const double gap = NearestOnSegments2d(a.points[0], a.points[pa_], b.points[0], b.points[pb_], &s, &w);
        if (gap > deviationA + deviationB + tolerance_ || Cross(a, b)) return;
      }
      const double keptA = Clip(&a, pa_, b, pb_);
      if (keptA < 0.0) return;
      const double keptB = Clip(&b, pb_, a, pa_);
      if (keptB < 0.0) return;
      if (keptA <= kStalledClip || keptB <= kStalledClip) continue;
      if (AddCoincidence(a, b)) return;
      BezierPiece halves[2];
      if (!straightA && (straightB || Size(boxA) >= Size(boxB))) {
        SplitBezierPiece(a, pa_, &halves[0], &halves[1]);
        for (const BezierPiece& half : halves) Pair(half, b, depth + 1);
      } else {
        SplitBezierPiece(b, pb_, &halves[0], &halves[1]);
        for (const BezierPiece& half : halves) Pair(a, half, depth + 1);
      }
      return;
    }
  }

  // Clips the piece to the fence's fat line; the share of the piece kept,
  // negative when none is.
  double Clip(BezierPiece* piece, int p, const BezierPiece& fence, int pf) const {
    FatLine2d line{};
    if (!GetFatLine2d(fence, pf, &line)) return 1.0;
    double from = 0.0, to = 1.0;
    if (!ClipBezierPieceToFatLine(*piece, p, line, tolerance_, &from, &to)) return -1.0;
    if (from > 0.0 || to < 1.0) *piece = GetBezierPieceBetween(*piece, p, from, to);
    return to - from;
  }

  // Every tangent of a turns the same way against every tangent of b: the
  // pieces meet at most once, as a chord of each between two meetings would
  // be parallel to a tangent of both.
  bool AreTransversal(const BezierPiece& a, const BezierPiece& b) const {
    double sign = 0.0;
    for (int i = 0; i < pa_; ++i) {
      const Vector2d edgeA = a.points[i + 1] - a.points[i];
      for (int j = 0; j < pb_; ++j) {
        const double cross = CrossVector2d(edgeA, b.points[j + 1] - b.points[j]);
        if (cross == 0.0 || cross * sign < 0.0) return false;
        sign = cross;
      }
    }
    return true;
  }

  // Newton's method on a(u) - b(v) = 0 over the two whole spans from the
  // chords' nearest points of the pieces: *u and *v in span parameters,
  // true when the spans' points came within tolerance inside both spans.
  bool Newton(const BezierPiece& a, const BezierPiece& b, double* u, double* v) const {
    double s = 0.0, w = 0.0;
    NearestOnSegments2d(a.points[0], a.points[pa_], b.points[0], b.points[pb_], &s, &w);
    *u = ToSpan(a, spanA_, s);
    *v = ToSpan(b, spanB_, w);
    Vector2d da{}, db{};
    const auto gap = [&] {
      return EvaluateBezierWithDerivative(spanA_.points, pa_, *u, &da) -
             EvaluateBezierWithDerivative(spanB_.points, pb_, *v, &db);
    };
    Vector2d f = gap();
    for (int iteration = 0; iteration < 12; ++iteration) {
      const double det = CrossVector2d(db, da);
      if (std::fabs(det) <= 1e-300) break;
      // Solve da du - db dv = f.
      const double du = CrossVector2d(db, f) / det, dv = CrossVector2d(da, f) / det;
      *u = std::clamp(*u - du, -0.5, 1.5);
      *v = std::clamp(*v - dv, -0.5, 1.5);
      // Thrown that far out of a span, the iteration has lost the meeting;
      // clipping on, or the caller's damped refinement, finds it instead.
      if (*u == -0.5 || *u == 1.5 || *v == -0.5 || *v == 1.5) break;
      f = gap();
      // Converging quadratically, a step this small leaves an error at the
      // rounding of the parameters.
      if (std::fabs(du) + std::fabs(dv) <= 1e-10) break;
    }
    return IsWithin(*u, 0.0, 1.0) && IsWithin(*v, 0.0, 1.0) && GetLengthVector2d(f) < tolerance_;
  }

  // Transversal pieces: their one crossing, when Newton's method finds it
  // inside both; false leaves the pieces to be clipped further.
  bool Cross(const BezierPiece& a, const BezierPiece& b) {
    double u = 0.0, v = 0.0;
    if (!Newton(a, b, &u, &v) || !IsWithin(u, ToSpan(a, spanA_, 0.0), ToSpan(a, spanA_, 1.0)) ||
        !IsWithin(v, ToSpan(b, spanB_, 0.0), ToSpan(b, spanB_, 1.0))) {
      return false;
    }
    AddMeeting(u, v, true);
    return true;
  }

  // Two straight pieces: a stretch they run along together, or a crossing
  // refined on the whole spans, or a touch left to the caller.
  void Settle(const BezierPiece& a, const BezierPiece& b, double reach) {
    double s = 0.0, w = 0.0;
    if (NearestOnSegments2d(a.points[0], a.points[pa_], b.points[0], b.points[pb_], &s, &w) > reach) return;
    if (AddRun(a, b, reach)) return;
    double u = 0.0, v = 0.0;
    if (Newton(a, b, &u, &v)) {
      AddMeeting(u, v, true);
    } else if (IsWithin(u, 0.0, 1.0) && IsWithin(v, 0.0, 1.0)) {
      // A touch: Newton stalls on the singular Jacobian; the caller's damped
      // refinement takes it from the chords' nearest points.
      AddMeeting(ToSpan(a, spanA_, s), ToSpan(b, spanB_, w), false);
    }
  }

  static bool IsWithin(double t, double low, double high) { return t >= low - 1e-9 && t <= high + 1e-9; }

  void AddMeeting(double u, double v, bool converged) {
    u = std::clamp(u, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    const Vector2d onA = EvaluateBezier(spanA_.points, pa_, u), onB = EvaluateBezier(spanB_.points, pb_, v);
    meetings_->push_back({FromSpan(spanA_, u), FromSpan(spanB_, v), baseB_ + 0.5 * (onA + onB), converged});
  }

  // Straight pieces whose chords stay within reach of each other where they
  // lie side by side run together there. Side by side for a stretch shorter
  // than reach, the chords must also run nearly the same way: pieces that
  // cross steeply overlap that little too.
  bool AddRun(const BezierPiece& a, const BezierPiece& b, double reach) {
    const Vector2d a0 = a.points[0], b0 = b.points[0];
    const Vector2d alongA = a.points[pa_] - a0, alongB = b.points[pb_] - b0;
    const double squareA = DotVector2d(alongA, alongA), squareB = DotVector2d(alongB, alongB);
    if (squareA <= reach * reach || squareB <= reach * reach) return false;
    const double t0 = DotVector2d(b0 - a0, alongA) / squareA;
    const double t1 = DotVector2d(b.points[pb_] - a0, alongA) / squareA;
    const double from = std::max(0.0, std::min(t0, t1)), to = std::min(1.0, std::max(t0, t1));
    if (to < from) return false;
    if ((to - from) * std::sqrt(squareA) <= reach &&
        std::fabs(CrossVector2d(alongA, alongB)) > kSideBySide * std::sqrt(squareA * squareB)) {
      return false;
    }
    double onB[2];
    const double ends[2] = {from, to};
    for (int i = 0; i < 2; ++i) {
      const Vector2d q = a0 + ends[i] * alongA;
      if (std::fabs(CrossVector2d(alongB, q - b0)) > reach * std::sqrt(squareB)) return false;
      onB[i] = std::clamp(DotVector2d(q - b0, alongB) / squareB, 0.0, 1.0);
    }
    runs_->push_back({a.low + from * (a.high - a.low), a.low + to * (a.high - a.low), b.low + onB[0] * (b.high - b.low),
                      b.low + onB[1] * (b.high - b.low)});
    return true;
  }

  // Clipping stalls where the pieces lie along each other: when every point
  // tried of each that has its foot inside the other lies within tolerance
  // of it, they run together between the outermost ends that lie within
  // tolerance of the other piece, and need no halving down to straight
  // pieces.
  bool AddCoincidence(const BezierPiece& a, const BezierPiece& b) {
    // Ends on the other piece: (parameter on a, parameter on b) in the
    // pieces' own parameters.
    std::vector<std::pair<double, double>> ends;
    const auto along = [&](const BezierPiece& from, int pf, const BezierPiece& onto, int po, bool fromA) {
      for (int i = 0; i < kCoincidenceSamples; ++i) {
        const double t = static_cast<double>(i) / (kCoincidenceSamples - 1);
        const Vector2d q = EvaluateBezier(from.points, pf, t);
        const double s = Foot(onto, po, q);
        const bool near = GetLengthVector2d(EvaluateBezier(onto.points, po, s) - q) <= tolerance_;
        if (!near && s > 0.0 && s < 1.0) return false;
        if (near && (i == 0 || i == kCoincidenceSamples - 1)) ends.push_back(fromA ? std::pair{t, s} : std::pair{s, t});
      }
      return true;
    };
    if (!along(b, pb_, a, pa_, false) || !along(a, pa_, b, pb_, true) || ends.size() < 2) return false;
    const auto [first, last] = std::minmax_element(ends.begin(), ends.end());
    if (first->first >= last->first) return false;
    const auto onA = [&](double s) { return a.low + s * (a.high - a.low); };
    const auto onB = [&](double w) { return b.low + w * (b.high - b.low); };
    runs_->push_back({onA(first->first), onA(last->first), onB(first->second), onB(last->second)});
    return true;
  }

  // The foot of q on a piece: Gauss-Newton steps from the nearest of a few
  // points along it, so that a piece that bends still gives its true foot.
  // The piece's own parameter, clamped to [0, 1].
  static double Foot(const BezierPiece& piece, int p, Vector2d q) {
    constexpr int kSeeds = 16;
    double s = 0.0, nearest = 1e300;
    for (int i = 0; i <= kSeeds; ++i) {
      const double t = static_cast<double>(i) / kSeeds;
      const Vector2d offset = EvaluateBezier(piece.points, p, t) - q;
      if (DotVector2d(offset, offset) < nearest) {
        nearest = DotVector2d(offset, offset);
        s = t;
      }
    }
    for (int iteration = 0; iteration < 8; ++iteration) {
      Vector2d tangent{};
      const Vector2d offset = EvaluateBezierWithDerivative(piece.points, p, s, &tangent) - q;
      const double speed = DotVector2d(tangent, tangent);
      if (speed <= 0.0) break;
      const double next = std::clamp(s - DotVector2d(offset, tangent) / speed, 0.0, 1.0);
      const bool settled = std::fabs(next - s) <= 1e-12;
      s = next;
      if (settled) break;
    }
    return s;
  }

  // A sub-piece's own parameter as its span's, and a span's as the curve's.
  static double ToSpan(const BezierPiece& piece, const BezierPiece& span, double s) {
    return (piece.low + s * (piece.high - piece.low) - span.low) / (span.high - span.low);
  }
  static double FromSpan(const BezierPiece& span, double u) { return span.low + u * (span.high - span.low); }

  int pa_, pb_;
  double tolerance_;
  const BezierPiece& spanA_;
  const BezierPiece& spanB_;
  Point2d baseB_;
  std::vector<BsplineMeeting2d>* meetings_;
  std::vector<BsplineRun2d>* runs_;
};

// The boxes of the spans' pieces, in the curve's own frame.
std::vector<Box> BoxesOf(const std::vector<BezierSpan>& spans, int p) {
  std::vector<Box> boxes;
  boxes.reserve(spans.size());
  for (const BezierSpan& span : spans) {
    const Box box = BoxOf(span.piece.points, p + 1);
    boxes.push_back({box.lowX + span.base.x, box.lowY + span.base.y, box.highX + span.base.x, box.highY + span.base.y});
  }
  return boxes;
}

}  // namespace

int FindBsplineMeetings2d(const BspCurve2d* a, const BspCurve2d* b, double tolerance,
                          std::vector<BsplineMeeting2d>* out, bool* shared) {
  if (!IsValidBspCurve2d(a) || !IsValidBspCurve2d(b) || !out || !shared) return kCurveInvalidArgument;
  const std::vector<BezierSpan> spansA = GetBezierSpans(a), spansB = GetBezierSpans(b);
  const std::vector<Box> boxesA = BoxesOf(spansA, a->order - 1), boxesB = BoxesOf(spansB, b->order - 1);
  std::vector<BsplineRun2d> runs;
  for (std::size_t j = 0; j < spansB.size(); ++j) {
    for (std::size_t i = 0; i < spansA.size(); ++i) {
      if (!Overlap(boxesA[i], boxesB[j], tolerance)) continue;
      BezierPiece inB = spansA[i].piece;
      const Vector2d offset = spansA[i].base - spansB[j].base;
      for (int k = 0; k < a->order; ++k) inB.points[k] = offset + inB.points[k];
      SpanPairSearch(a->order - 1, b->order - 1, tolerance, inB, spansB[j].piece, spansB[j].base, out, &runs).Search();
    }
  }
  *shared = SettleBsplineRuns2d(a, b, std::move(runs), out);
  return kCurveOk;
}
