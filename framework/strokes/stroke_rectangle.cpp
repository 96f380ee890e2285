// The rectangle test of a stroke: its straight sides, cut with the
// segmentation, must meet at nearly right angles and close in the way a
// rectangle closes; a closed rectangle lies where its drawn sides lie.
#include "framework/strokes/stroke_shape.h"

#include <array>
#include <cmath>
#include <vector>

#include "framework/strokes/fit_line.h"
#include "framework/strokes/plane_geometry.h"
#include "framework/strokes/segment_stroke.h"
#include "framework/strokes/stroke_extent.h"

namespace {

constexpr double kSideTolerance = 5.0;
constexpr double kLeastCorner = 60.0;
constexpr double kLargestCorner = 120.0;
// A closed rectangle goes all the way round its centre.
constexpr double kClosedSweep = 350.0;
// The share of a side's points at each end left out of its line: there the
// hand turns the corner.
constexpr double kCornerTurnShare = 0.15;

// How far the direction turns from one side to the next (degrees).
double TurnBetween(const FitPiece& a, const FitPiece& b) {
  const Vector2d u = a.end - a.start;
  const Vector2d v = b.end - b.start;
  return std::abs(std::atan2(CrossVector2d(u, v), DotVector2d(u, v))) / kDegreesToRadians;
}

bool IsCorner(const FitPiece& a, const FitPiece& b) {
  const double angle = TurnBetween(a, b);
  return angle > kLeastCorner && angle < kLargestCorner;
}

// The line through a and b meets the line of side outside the side: the
// two sides next to it turn the same way, as a rectangle's do. Parallel
// lines never meet the side at all, which is the neatest case of it.
bool MeetsOutside(Point2d a, Point2d b, const FitPiece& side) {
  const std::optional<Point2d> meet = IntersectLines(a, b, side.start, side.end);
  if (!meet) return true;
  const Vector2d along = side.end - side.start;
  const double t = DotVector2d(*meet - side.start, along) / DotVector2d(along, along);
  return t < 0.0 || t > 1.0;
}

const FitPiece& LongerOf(const FitPiece& a, const FitPiece& b) {
  return GetDistancePoint2d(a.start, a.end) >= GetDistancePoint2d(b.start, b.end) ? a : b;
}

// Sides that turn by less than this are one side drawn in two runs.
constexpr double kLeastTurn = 30.0;

// A small stroke's side often breaks where the hand wavers; the two runs go
// on in nearly the same direction and are one side.
void JoinRunsOfOneSide(std::vector<FitPiece>* sides) {
  for (std::size_t i = 0; i + 1 < sides->size();) {
    FitPiece& first = (*sides)[i];
    const FitPiece& second = (*sides)[i + 1];
    if (TurnBetween(first, second) >= kLeastTurn) {
      ++i;
      continue;
    }
    first.end = second.end;
    first.lastIndex = second.lastIndex;
    first.pointCount += second.pointCount - 1;
    sides->erase(sides->begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
}

// A run that turns by 30 to 60 degrees from the sides on both its ends,
// which meet at a corner, cuts that corner off.
bool CutsCorner(const FitPiece& before, const FitPiece& piece, const FitPiece& after) {
  const auto halfTurn = [](double turn) { return turn >= kLeastTurn && turn <= kLeastCorner; };
  return halfTurn(TurnBetween(before, piece)) && halfTurn(TurnBetween(piece, after)) && IsCorner(before, after);
}

// A small stroke's tolerance is large beside its sides: a corner drawn
// quickly is cut off by a short run across it. Such runs are left out
// (going round, since the stroke may start on one) and their neighbours
// meet at the corner, while more than four sides remain.
void DropCutCorners(std::vector<FitPiece>* sides) {
  for (std::size_t i = 0; sides->size() > 4 && i < sides->size();) {
    const std::size_t count = sides->size();
    FitPiece& before = (*sides)[(i + count - 1) % count];
    FitPiece& after = (*sides)[(i + 1) % count];
    if (!CutsCorner(before, (*sides)[i], after)) {
      ++i;
      continue;
    }
    if (const std::optional<Point2d> corner = IntersectLines(before.start, before.end, after.start, after.end)) {
      before.end = *corner;
      after.start = *corner;
    }
    sides->erase(sides->begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool AllCorners(const std::vector<FitPiece>& sides, int count) {
  for (int i = 0; i < count; ++i) {
    if (!IsCorner(sides[i], sides[(i + 1) % sides.size()])) return false;
  }
  return true;
}

// The points of a side in drawing order: the first side may wrap round the
// stroke's end after a closing join.
std::vector<ViewPoint> PointsOfSide(const ViewPoint points[], int n, const FitPiece& side) {
  std::vector<ViewPoint> run;
  for (int i = side.firstIndex;; i = (i + 1) % n) {
    run.push_back(points[i]);
    if (i == side.lastIndex || static_cast<int>(run.size()) >= n) break;
  }
  return run;
}

// Each side's ends are moved onto its own fitted line: the cut leaves the
// ends at stroke points, whose wobble turns a short side by many degrees.
void StraightenSides(const ViewPoint points[], int n, std::vector<FitPiece>* sides) {
  for (FitPiece& side : *sides) {
    const std::vector<ViewPoint> run = PointsOfSide(points, n, side);
    if (run.size() < 3) continue;
    const FittedLine line = FitLine(run.data(), static_cast<int>(run.size()));
    side.start = FootOnLine(line.p, line.q, side.start);
    side.end = FootOnLine(line.p, line.q, side.end);
  }
}

// A side of the rectangle as the stroke gives it: the points drawn along
// it, or, for a side not drawn, the drawn point it passes through.
struct SideRun {
  std::vector<ViewPoint> points;
  Point2d through{};
};

// The points of a side without the corners' turns.
void AddSidePoints(const ViewPoint points[], int n, const FitPiece& side, SideRun* run) {
  const std::vector<ViewPoint> all = PointsOfSide(points, n, side);
  const auto trim = static_cast<std::ptrdiff_t>(kCornerTurnShare * static_cast<double>(all.size()));
  run->points.insert(run->points.end(), all.begin() + trim, all.end() - trim);
}

// The rectangle whose sides lie where the drawn sides lie: their common
// direction is the mean of the drawn sides' fitted directions (each turned
// by its quarter), and each side sits at the mean of its points across that
// direction. Snapped, the direction is the nearest quarter turn.
StrokeShape FittedRectangle(const std::array<SideRun, 4>& sides, bool snapRightAngles, const ViewMapping& mapping) {
  double base = 0.0;
  double turned = 0.0;
  double weight = 0.0;
  bool first = true;
  for (const SideRun& side : sides) {
    const std::vector<ViewPoint>& run = side.points;
    if (run.size() < 2) continue;
    const FittedLine line = FitLine(run.data(), static_cast<int>(run.size()));
    const Vector2d drawn = ToPoint2d(run.back()) - ToPoint2d(run.front());
    Vector2d along = line.q - line.p;
    if (DotVector2d(along, drawn) < 0.0) along = -1.0 * along;
    const double angle = std::atan2(along.y, along.x);
    if (first) base = angle;
    first = false;
    const double length = GetLengthVector2d(drawn);
    turned += length * std::remainder(angle - base, kPi / 2.0);
    weight += length;
  }
  const double direction = base + (weight > 0.0 ? turned / weight : 0.0);
  Vector2d u{std::cos(direction), std::sin(direction)};
  if (snapRightAngles) {
    // Exact axes, so that the snapped sides are exactly level and plumb.
    const long quarter = ((std::lround(direction / (kPi / 2.0)) % 4) + 4) % 4;
    constexpr Vector2d kAxes[4] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
    u = kAxes[quarter];
  }
  const Vector2d v{-u.y, u.x};
  const Point2d origin{0.0, 0.0};
  // Sides 0 and 2 run along u, sides 1 and 3 along v.
  std::array<double, 4> offset{};
  for (std::size_t k = 0; k < sides.size(); ++k) {
    const Vector2d across = k % 2 == 0 ? v : u;
    const std::vector<ViewPoint>& run = sides[k].points;
    if (run.empty()) {
      offset[k] = DotVector2d(sides[k].through - origin, across);
      continue;
    }
    double sum = 0.0;
    for (const ViewPoint& p : run) sum += DotVector2d(ToPoint2d(p) - origin, across);
    offset[k] = sum / static_cast<double>(run.size());
  }
  const auto at = [&](double alongU, double alongV) { return origin + alongU * u + alongV * v; };
  return StrokeShape{.kind = kStrokeRectangle,
                     .first = at(offset[3], offset[2]),
                     .second = at(offset[1], offset[0]),
                     .value = mapping.WorldAngle(at(offset[3], offset[0]), at(offset[1], offset[0]))};
}

// The drawn sides' points, in order round the rectangle; with five sides
// the fifth runs on along the first. A side not drawn passes through the
// drawn point given for it.
StrokeShape RectangleOfSides(const ViewPoint points[], int n, const std::vector<FitPiece>& sides,
                             std::array<SideRun, 4> runs, bool snapRightAngles, const ViewMapping& mapping) {
  for (std::size_t k = 0; k < sides.size(); ++k) AddSidePoints(points, n, sides[k], &runs[k % 4]);
  return FittedRectangle(runs, snapRightAngles, mapping);
}

}  // namespace

bool IsStraightStroke(const ViewPoint points[], int n, double tolerance) {
  const FittedLine line = FitLine(points, n);
  return LineDeviation(points, n, line.p, line.q, tolerance) < tolerance;
}

std::optional<StrokeShape> FallbackRectangle(const ViewPoint points[], int n, const ViewMapping& mapping) {
  if (n <= 4) return std::nullopt;
  if (IsStraightStroke(points, n, kSideTolerance) &&
      (points[0].x == points[n - 1].x || points[0].y == points[n - 1].y)) {
    return std::nullopt;
  }
  const StrokeExtent extent = ExtentOf(points, n);
  return StrokeShape{.kind = kStrokeRectangle,
                     .first = ToPoint2d(POINT{extent.left, extent.bottom}),
                     .second = ToPoint2d(POINT{extent.right, extent.top}),
                     .value = mapping.WorldAngle(Point2d{0.0, 0.0}, Point2d{1.0, 0.0})};
}

std::optional<StrokeShape> FindRectangle(const ViewPoint points[], int n, int minSides, bool snapRightAngles,
                                         const std::optional<CircleFit>& circle, const ViewMapping& mapping) {
  if (n <= 4) return std::nullopt;
  // A small round stroke is cut into a few straight sides that meet at
  // nearly right angles, but it stays as near its circle as a circle does.
  if (circle && MeanRadialDeviation(points, n, circle->centre, circle->radius) < kRoundShare * circle->radius) {
    return std::nullopt;
  }
  SegmentOptions options;
  options.tolerance = GrownTolerance(kSideTolerance, StrokeSize(points, n));
  options.kinds = kSegmentLines;
  options.snapRightAngles = snapRightAngles;
  std::vector<FitPiece> sides;
  if (SegmentStroke(points, n, options, &sides) != 0) return std::nullopt;
  StraightenSides(points, n, &sides);
  JoinRunsOfOneSide(&sides);
  DropCutCorners(&sides);
  const int count = static_cast<int>(sides.size());
  const bool goesRound = minSides <= 3 || (circle && std::abs(circle->sweep) >= kClosedSweep);
  switch (count) {
    case 1:
      return minSides == 1 ? FallbackRectangle(points, n, mapping) : std::nullopt;
    case 2:
      if (minSides <= 2 && IsCorner(sides[0], sides[1])) {
        return RectangleOfSides(points, n, sides, {SideRun{}, SideRun{}, SideRun{{}, sides[1].end},
                                                   SideRun{{}, sides[0].start}},
                                snapRightAngles, mapping);
      }
      return std::nullopt;
    case 3:
      if (minSides <= 3 && AllCorners(sides, 2) && MeetsOutside(sides[0].start, sides[2].end, sides[1])) {
        // The longer of the two open sides says where the fourth side lies.
        const bool firstLonger =
            GetDistancePoint2d(sides[0].start, sides[0].end) > GetDistancePoint2d(sides[2].start, sides[2].end);
        return RectangleOfSides(points, n, sides,
                                {SideRun{}, SideRun{}, SideRun{},
                                 SideRun{{}, firstLonger ? sides[0].start : sides[2].end}},
                                snapRightAngles, mapping);
      }
      return std::nullopt;
    case 4:
      if (goesRound && AllCorners(sides, 4) && MeetsOutside(sides[0].start, sides[2].end, sides[1]) &&
          MeetsOutside(sides[1].start, sides[3].end, sides[2])) {
        return RectangleOfSides(points, n, sides, {}, snapRightAngles, mapping);
      }
      return std::nullopt;
    case 5:
      // Drawn past its start: the fifth side runs on along the first, and
      // the longer of the two gives that side's corners (a short run of a
      // few points has no clear direction of its own).
      if (goesRound && IsCorner(sides[3], LongerOf(sides[0], sides[4])) &&
          IsCorner(LongerOf(sides[0], sides[4]), sides[1]) && IsCorner(sides[1], sides[2]) &&
          IsCorner(sides[2], sides[3]) && MeetsOutside(sides[0].start, sides[2].end, sides[1]) &&
          MeetsOutside(sides[1].start, sides[3].end, sides[2]) &&
          MeetsOutside(sides[2].start, sides[4].end, sides[3])) {
        return RectangleOfSides(points, n, sides, {}, snapRightAngles, mapping);
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}
