// Merges of collinear lines and of concentric arcs in a segmented stroke.
#include "framework/strokes/piece_merges.h"

#include <algorithm>
#include <cmath>

#include "framework/strokes/fit_circle.h"
#include "framework/strokes/fit_line.h"

namespace {

constexpr double kLineJoinShare = 1.5;
// A share of the larger radius: radii 100 and 90 differ by 0.1 and pass, and their centres may
// then lie up to 15 apart.
constexpr double kArcLikeness = 0.15;
// Halves the deviation before the comparison: with tolerance 5, a stray of 9 counts as 4.5 and
// passes, while 10 is refused.
constexpr double kArcMergeWeight = 0.5;

double DistanceFromLine(Point2d p, Point2d q, Point2d point) {
  const double length = GetDistancePoint2d(p, q);
  // Happens for a closed stroke of two lines that run out and back: the outer ends coincide, so
  // the distance to that point keeps the turn a corner.
  if (length == 0.0) return GetDistancePoint2d(point, p);
  return std::abs(CrossVector2d(q - p, point - p)) / length;
}

void JoinLines(FitPiece* first, const FitPiece& second) {
  first->end = second.end;
  first->lastIndex = second.lastIndex;
  // The joint belongs to both runs, so it is counted once.
  first->pointCount += second.pointCount - 1;
}

}  // namespace

void MergeCollinearLines(double tolerance, std::vector<FitPiece>* pieces) {
  const double limit = kLineJoinShare * tolerance;
  std::vector<FitPiece>& list = *pieces;
  for (std::size_t i = 0; i + 1 < list.size();) {
    FitPiece& first = list[i];
    const FitPiece& second = list[i + 1];
    if (first.type == PieceType::kLine && second.type == PieceType::kLine &&
        DistanceFromLine(first.start, second.end, first.end) < limit) {
      // The index stays put after a join, so the longer line is tested against its new neighbour.
      // The front piece is never erased and keeps its closed flag.
      JoinLines(&first, second);
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    } else {
      ++i;
    }
  }
  if (list.size() < 2 || !list.front().closed) return;
  FitPiece& first = list.front();
  FitPiece& last = list.back();
  if (first.type != PieceType::kLine || last.type != PieceType::kLine) return;
  if (DistanceFromLine(last.start, first.end, first.start) >= limit) {
    const Point2d corner{(first.start.x + last.end.x) * 0.5, (first.start.y + last.end.y) * 0.5};
    first.start = corner;
    last.end = corner;
    return;
  }
  // The joined run now wraps past the end of the stroke, so firstIndex is larger than lastIndex.
  first.start = last.start;
  first.firstIndex = last.firstIndex;
  first.pointCount += last.pointCount - 1;
  list.pop_back();
}

Point2d PointOppositeStart(const FitPiece& arc) {
  const UnitVector2d across = CreateUnitVector2d(arc.centre - arc.start);
  return arc.centre + arc.radius * across;
}

void MergeArcs(const ViewPoint points[], double tolerance, std::vector<FitPiece>* pieces) {
  std::vector<FitPiece>& list = *pieces;
  for (std::size_t i = 0; i + 1 < list.size(); ++i) {
    FitPiece& first = list[i];
    const FitPiece& second = list[i + 1];
    // A piece just absorbed is skipped, so of three like arcs the first two merge and the third
    // stays as it is.
    if (first.removed || first.type != PieceType::kArc || second.type != PieceType::kArc) continue;
    if ((first.sweep < 0.0) != (second.sweep < 0.0)) continue;
    const double larger = std::max(first.radius, second.radius);
    if (larger <= 0.0 || std::abs(first.radius - second.radius) / larger > kArcLikeness ||
        GetDistancePoint2d(first.centre, second.centre) / larger > kArcLikeness) {
      continue;
    }
    const ViewPoint* run = points + first.firstIndex;
    const int count = second.lastIndex - first.firstIndex + 1;
    // With both outer ends equal, three points would hold only two distinct ones and fix no
    // circle, so the whole run is fitted instead.
    const bool closes = second.end.x == first.start.x && second.end.y == first.start.y;
    std::optional<CircleFit> merged;
    if (closes) {
      merged = FitCircleByTriples(run, count);
    } else {
      merged = ArcFromThreePoints(first.start, first.end, second.end);
      if (merged && kArcMergeWeight * MaxRadialDeviation(run, count, merged->centre, merged->radius) >= tolerance) {
        merged.reset();
      }
    }
    if (!merged) continue;
    first.centre = merged->centre;
    first.radius = merged->radius;
    first.startAngle = merged->startAngle;
    first.sweep = std::clamp(merged->sweep, -360.0, 360.0);
    // Needs the new centre and radius, and must come before the end is overwritten: the old end,
    // one of the three points on the merged circle, becomes the middle.
    first.middle = closes ? PointOppositeStart(first) : first.end;
    first.end = second.end;
    first.lastIndex = second.lastIndex;
    first.pointCount += second.pointCount - 1;
    // Only marked here, so that the indices of the pass stay valid.
    list[i + 1].removed = true;
  }
  std::erase_if(list, [](const FitPiece& piece) { return piece.removed; });
}
