// The greedy longest-first cut of a stroke. Runs are searched in windows of
// 60 points so that the refits of every candidate stay few; a window that one
// run fills grows by another 60 points. Only a window's first run is kept: the
// rest of the window is cut again from where it ends, so that no piece is cut
// short by where a window happened to end.
#include "framework/strokes/stroke_split.h"

#include <cmath>
#include <optional>

#include "framework/strokes/fit_circle.h"
#include "framework/strokes/fit_line.h"

namespace {

constexpr int kWindowPoints = 60;
// An arc that bulges less than this from its chord is drawn as lines: a
// hand-drawn straight run always bends a little.
constexpr double kLeastArcSagitta = 10.0;
// The arc's deviation is weighed a little lighter than the line's: with
// both within tolerance, a run that is clearly curved should become an arc.
constexpr double kArcDeviationWeight = 0.9;
constexpr double kBoundaryShiftShare = 0.8;

struct Candidate {
  bool taken = false;
  PieceType type = PieceType::kLine;
};

class Splitter {
 public:
  Splitter(const ViewPoint points[], int n, double tolerance, int kinds)
      : points_(points), n_(n), tolerance_(tolerance), kinds_(kinds), moments_(points, n) {}

  int Run(std::vector<FitPiece>* pieces) {
    pieces->clear();
    int start = 0;
    while (start < n_ - 1) {
      int windowEnd = std::min(start + kWindowPoints - 1, n_ - 1);
      std::optional<FitPiece> piece = LongestRun(start, windowEnd);
      // A run that fills its window may go on: look further.
      while (piece && piece->lastIndex == windowEnd && windowEnd < n_ - 1) {
        windowEnd = std::min(windowEnd + kWindowPoints, n_ - 1);
        piece = LongestRun(start, windowEnd);
      }
      if (!piece) break;  // only when lines are not allowed and nothing fits
      pieces->push_back(*piece);
      start = piece->lastIndex;
      if (static_cast<int>(pieces->size()) >= kMaxStrokePieces) {
        pieces->clear();
        return kTooManyPieces;
      }
    }
    return 0;
  }

 private:
  bool Lines() const { return (kinds_ & kSegmentLines) != 0; }
  bool Arcs() const { return (kinds_ & kSegmentArcs) != 0; }

  Candidate Fit(int first, int last) const {
    const int count = last - first + 1;
    const ViewPoint* run = points_ + first;
    // Neither deviation is needed beyond the tolerance: past it the run is
    // refused or the other fit wins anyway.
    double lineDeviation = tolerance_ + 1.0;
    if (Lines()) {
      const FittedLine line = moments_.FitLine(first, last);
      lineDeviation = LineDeviation(run, count, line.p, line.q, tolerance_);
    }
    double arcDeviation = lineDeviation + 1.0;
    if (Arcs() && lineDeviation > tolerance_ && count > 4) {
      if (const std::optional<PixelCircle> fit = FitCircleCentre(run, count)) {
        const PixelCircle& circle = *fit;
        const double deviation = kArcDeviationWeight * MaxRadialDeviation(run, count, circle.centre, circle.radius,
                                                                          tolerance_ / kArcDeviationWeight);
        const double sagitta =
            ArcSagitta(ToPoint2d(run[0]), ToPoint2d(run[count - 1]), ToPoint2d(run[count / 2]), circle);
        if (deviation < tolerance_ && sagitta >= kLeastArcSagitta) arcDeviation = deviation;
      }
    }
    Candidate candidate;
    candidate.taken =
        (Arcs() && arcDeviation < tolerance_) || (Lines() && lineDeviation < tolerance_) || (Lines() && count == 2);
    candidate.type = lineDeviation > arcDeviation ? PieceType::kArc : PieceType::kLine;
    return candidate;
  }

  static FitPiece PieceOf(int first, int last, PieceType type) {
    FitPiece piece;
    piece.type = type;
    piece.firstIndex = first;
    piece.lastIndex = last;
    piece.pointCount = last - first + 1;
    return piece;
  }

  // The longest run from start that fits within the window: with lines
  // allowed a 2-point run always fits.
  std::optional<FitPiece> LongestRun(int start, int windowEnd) const {
    for (int last = windowEnd; last > start; --last) {
      const Candidate candidate = Fit(start, last);
      if (candidate.taken) return PieceOf(start, last, candidate.type);
    }
    return std::nullopt;
  }

  const ViewPoint* points_;
  int n_;
  double tolerance_;
  int kinds_;
  StrokeMoments moments_;
};

}  // namespace

int SplitStroke(const ViewPoint points[], int n, double tolerance, int kinds, std::vector<FitPiece>* pieces) {
  return Splitter(points, n, tolerance, kinds).Run(pieces);
}

void ShiftArcLineBoundaries(const ViewPoint points[], int n, double tolerance, std::vector<FitPiece>* pieces) {
  const StrokeMoments moments(points, n);
  const double limit = kBoundaryShiftShare * tolerance;
  for (std::size_t i = 0; i + 1 < pieces->size(); ++i) {
    FitPiece& arc = (*pieces)[i];
    FitPiece& line = (*pieces)[i + 1];
    if (arc.type != PieceType::kArc || line.type != PieceType::kLine) continue;
    for (int candidate = line.firstIndex - 1; candidate > arc.firstIndex; --candidate) {
      const FittedLine fit = moments.FitLine(candidate, line.lastIndex);
      const int count = line.lastIndex - candidate + 1;
      if (LineDeviation(points + candidate, count, fit.p, fit.q, limit) > limit) {
        const int boundary = candidate + 1;
        arc.lastIndex = boundary;
        arc.pointCount = boundary - arc.firstIndex + 1;
        line.firstIndex = boundary;
        line.pointCount = line.lastIndex - boundary + 1;
        break;
      }
    }
  }
}
