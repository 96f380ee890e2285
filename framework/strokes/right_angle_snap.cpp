// Right-angle snapping of the lines of a segmented stroke.
#include "framework/strokes/right_angle_snap.h"

#include <algorithm>
#include <cmath>

#include "framework/strokes/plane_geometry.h"

namespace {

// Lines whose directions differ by less than this are taken as one direction.
constexpr double kSameDirectionDegrees = 0.25;

bool SamePoint(Point2d a, Point2d b) { return a.x == b.x && a.y == b.y; }

// Wraps around the full turn: 359.9 and 0.1 differ by 0.2, not 359.8.
double DirectionDifference(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

}  // namespace

Point2d SnapEndAbout(Point2d anchor, Point2d from, Point2d to, const SnapGrid& grid) {
  const double angle = AngleOfVector(from, to);
  const double length = GetDistancePoint2d(from, to);
  const double snapped = grid.offset + grid.step * std::round((angle - grid.offset) / grid.step);
  const Point2d along = PointAtDirection(anchor, snapped * kDegreesToRadians, length);
  // Projects the old end rather than keeping the length: with step 90 and offset 0, a line from
  // (0, 0) to (3, 40) ends at (0, 40).
  return FootOnLine(anchor, along, to);
}

void SnapRightAngles(const SnapGrid& grid, std::vector<FitPiece>* pieces) {
  std::vector<FitPiece>& list = *pieces;
  const std::size_t count = list.size();
  if (count == 0) return;
  const bool closed = count > 1 && SamePoint(list.front().start, list.back().end);
  // The last piece of a closed stroke is left out, since both its ends are already bound.
  const std::size_t walked = closed ? count - 1 : count;
  for (std::size_t i = 0; i < walked; ++i) {
    FitPiece& piece = list[i];
    if (piece.type != PieceType::kLine) continue;
    // The previous end may have just moved, so the line starts there, while its direction is still
    // measured from its old start.
    const Point2d anchor = i == 0 ? piece.start : list[i - 1].end;
    piece.end = SnapEndAbout(anchor, piece.start, piece.end, grid);
    piece.start = anchor;
    if (i + 1 < count && list[i + 1].type != PieceType::kLine) list[i + 1].start = piece.end;
  }
  if (!closed || list.back().type != PieceType::kLine) return;
  FitPiece& last = list.back();
  FitPiece& before = list[count - 2];
  // Snapped backwards from its end, which stays on the stroke's unmoved start.
  const Point2d start = SnapEndAbout(last.end, last.end, last.start, grid);
  if (before.type != PieceType::kLine) {
    last.start = start;
    before.end = start;
    return;
  }
  // Nearly parallel lines have no usable crossing, so the last line just starts where the one
  // before ends. Otherwise the corner slides to the crossing, and both keep their directions.
  if (DirectionDifference(AngleOfVector(start, last.end), AngleOfVector(before.start, before.end)) <=
      kSameDirectionDegrees) {
    last.start = before.end;
  } else if (const std::optional<Point2d> corner = IntersectLines(before.start, before.end, start, last.end)) {
    last.start = *corner;
    before.end = *corner;
  }
}
