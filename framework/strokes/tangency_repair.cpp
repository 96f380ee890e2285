// Tangency repairs of line-arc, arc-arc, line-arc-line and arc-arc-line
// junctions in a segmented stroke. Each repair keeps the straight or larger
// piece and moves the arc's centre onto the bisector of the two directions,
// so that the arc touches both neighbours.
#include "framework/strokes/tangency_repair.h"

#include <cmath>

#include "framework/strokes/plane_geometry.h"

namespace {

// In radians, to suit the angles DirectionOf gives; the limit below is in degrees, to suit
// AngleOfVector.
constexpr double kNearTangent = 30.0 * kDegreesToRadians;
constexpr double kSameDirectionDegrees = 0.25;

bool IsArc(const FitPiece& piece) { return piece.type == PieceType::kArc; }

// Shifts atan2's negative half up by a full turn, so that two directions never differ by more than
// 2 pi, the range AreNearParallel can fold.
double DirectionOf(Vector2d v) {
  const double angle = std::atan2(v.y, v.x);
  return angle < 0.0 ? angle + 2.0 * kPi : angle;
}

Point2d Midpoint(Point2d a, Point2d b) { return Point2d{(a.x + b.x) * 0.5, (a.y + b.y) * 0.5}; }

Point2d OnCircle(Point2d centre, double radius, Point2d towards) {
  return centre + radius * CreateUnitVector2d(towards - centre);
}

// The arc's end where it meets its neighbour: its end point when the
// neighbour follows it, else its start point.
Point2d& EndTowards(FitPiece& piece, bool neighbourFollows) { return neighbourFollows ? piece.end : piece.start; }

// After a repair moved its centre or ends: the angles again from the
// geometry, turning the way it turned before, and a through-point halfway.
void RefreshArc(FitPiece& arc) {
  // Angles here are in degrees. The caller has already set the centre, radius and ends; of the old
  // sweep only the sign counts.
  arc.startAngle = AngleOfVector(arc.centre, arc.start);
  // Coinciding ends would give a turn of 0 and wipe out a full circle, so such an arc keeps its
  // sweep.
  if (arc.start.x != arc.end.x || arc.start.y != arc.end.y) {
    double turn = AngleOfVector(arc.centre, arc.end) - arc.startAngle;
    // An arc from 350 to 10 degrees gives a turn of -340; with a positive sweep it becomes 20,
    // with a negative one it stays -340.
    if (arc.sweep >= 0.0 && turn < 0.0) turn += 360.0;
    if (arc.sweep < 0.0 && turn > 0.0) turn -= 360.0;
    arc.sweep = turn;
  }
  arc.middle = PointAtDirection(arc.centre, (arc.startAngle + arc.sweep * 0.5) * kDegreesToRadians, arc.radius);
}

// A line touches a circle where the radius is square to it, so the radius at the joint is compared
// with the line turned by a quarter. For a line from (0,0) to (10,0) the turned vector is (0,-10),
// at 270 degrees; a centre at (10,5) lies at 90 degrees, exactly opposite, which counts as
// parallel.
bool LineArcNearTangent(const FitPiece& line, const FitPiece& arc, bool lineFirst) {
  const Point2d joint = lineFirst ? arc.start : arc.end;
  const Point2d far = lineFirst ? line.start : line.end;
  const Vector2d turned{joint.y - far.y, far.x - joint.x};
  return AreNearParallel(DirectionOf(arc.centre - joint), DirectionOf(turned));
}

// first ends where second starts.
bool NearTangent(const FitPiece& first, const FitPiece& second) {
  // Radii that point the same way mean one arc curls inside the other, opposite radii an S-bend;
  // both pass as near-parallel.
  if (IsArc(first) && IsArc(second)) {
    return AreNearParallel(DirectionOf(first.centre - second.start), DirectionOf(second.centre - second.start));
  }
  if (IsArc(second)) return first.type == PieceType::kLine && LineArcNearTangent(first, second, true);
  if (IsArc(first)) return second.type == PieceType::kLine && LineArcNearTangent(second, first, false);
  return false;
}

bool SameSide(const FitPiece& line, Point2d a, Point2d b) {
  return SideOfLine(line.start, line.end, a) == SideOfLine(line.start, line.end, b);
}

// Keeps the arc's far end and its tangent there. A circle touching both that tangent and the line
// has its centre on the bisector where the two meet, and also on the radius through the far end.
// With a line along the x axis from (0,0), a far end (20,10) and a centre (9,10), the tangent is x
// = 20, the meeting point (20,0), the new centre (10,10), the radius 10 and the foot (10,0).
void LineArcRepair(FitPiece& line, FitPiece& arc, bool lineFirst) {
  const Point2d joint = lineFirst ? arc.start : arc.end;
  const Point2d other = lineFirst ? arc.end : arc.start;
  const Point2d far = lineFirst ? line.start : line.end;
  const Point2d centre = arc.centre;
  const Point2d tangent = other + Vector2d{other.y - centre.y, centre.x - other.x};
  const std::optional<Point2d> meet = IntersectLines(other, tangent, line.start, line.end);
  if (!meet) return;
  const double bisector = BisectorDirection(other, tangent, joint, far, centre, *meet);
  const std::optional<Point2d> newCentre =
      IntersectLines(other, centre, *meet, PointAtDirection(*meet, bisector, arc.radius));
  // Nothing has been written yet, so each refusal leaves both pieces as they were. A centre across
  // the line would make the arc bulge the other way.
  if (!newCentre || !SameSide(line, *newCentre, centre)) return;
  const Point2d foot = FootOnLine(line.start, line.end, *newCentre);
  // A foot behind the line's far end would turn the line round.
  if (DotVector2d(foot - far, joint - far) < 0.0) return;
  arc.centre = *newCentre;
  arc.radius = GetDistancePoint2d(*newCentre, other);
  EndTowards(arc, !lineFirst) = foot;
  EndTowards(line, lineFirst) = foot;
  RefreshArc(arc);
}

void LineArcLineRepair(FitPiece& before, FitPiece& arc, FitPiece& after) {
  const Point2d centre = arc.centre;
  const double a1 = AngleOfVector(before.start, before.end);
  // Taken backwards, from end to start, so that a stroke that doubles back gives two equal angles.
  const double a2 = AngleOfVector(after.end, after.start);
  // The shorter way round the circle: 359.9 and 0.1 degrees differ by 0.2, not 359.8.
  const double difference = std::min(std::abs(a1 - a2), 360.0 - std::abs(a1 - a2));
  Point2d newCentre{};
  if (difference >= kSameDirectionDegrees) {
    const std::optional<Point2d> meet = IntersectLines(before.start, before.end, after.start, after.end);
    if (!meet) return;
    const double bisector = BisectorDirection(before.start, before.end, after.start, after.end, centre, *meet);
    // Every point of the bisector is equally far from both lines, so one radius serves both feet;
    // the point nearest the old centre moves the arc least.
    newCentre = FootOnLine(PointAtDirection(*meet, bisector, arc.radius), *meet, centre);
  } else {
    // Lines running side by side: the arc fills the gap between them.
    newCentre = Midpoint(FootOnLine(before.start, before.end, centre), FootOnLine(after.start, after.end, centre));
  }
  const Point2d footBefore = FootOnLine(before.start, before.end, newCentre);
  const Point2d footAfter = FootOnLine(after.start, after.end, newCentre);
  // When the new centre crosses a line, or the foot would reverse it, that line is left alone and
  // the arc is fitted to the other line only.
  if (!SameSide(before, newCentre, centre) || DotVector2d(footBefore - before.start, before.end - before.start) < 0.0) {
    LineArcRepair(after, arc, false);
    return;
  }
  if (!SameSide(after, newCentre, centre) || DotVector2d(footAfter - after.end, after.start - after.end) < 0.0) {
    LineArcRepair(before, arc, true);
    return;
  }
  arc.centre = newCentre;
  arc.radius = GetDistancePoint2d(newCentre, footBefore);
  arc.start = footBefore;
  arc.end = footAfter;
  before.end = footBefore;
  after.start = footAfter;
  RefreshArc(arc);
}

// kept keeps its circle; rebuilt gets a new one through its far end and the
// joint, centred on kept's radius through the joint.
void ArcArcRepair(FitPiece& kept, FitPiece& rebuilt, bool rebuiltFirst) {
  Point2d joint = EndTowards(rebuilt, rebuiltFirst);
  const Point2d far = EndTowards(rebuilt, !rebuiltFirst);
  const double apart = GetDistancePoint2d(kept.centre, rebuilt.centre);
  // Each centre lies outside the other circle, so the arcs bend opposite ways. The joint moves
  // onto the line of centres, on kept's circle: radii 5 about (0,0) and (8,0) cross at (4,3) and
  // (4,-3), whose midpoint (4,0) is pushed out to (5,0). In the other case the joint stays where
  // it is.
  if (kept.radius < apart && rebuilt.radius < apart) {
    const auto crossings = CircleIntersection(rebuilt.centre, rebuilt.radius, kept.centre, kept.radius);
    if (!crossings) return;
    joint = OnCircle(kept.centre, kept.radius, Midpoint((*crossings)[0], (*crossings)[1]));
  }
  const Point2d half = Midpoint(far, joint);
  // The perpendicular bisector of the chord from far to joint: a centre on it is equally far from
  // both. Being also on the line through kept's centre and the joint makes the two circles touch
  // there.
  const Point2d across = half + Vector2d{half.y - far.y, far.x - half.x};
  const std::optional<Point2d> centre = IntersectLines(kept.centre, joint, half, across);
  if (!centre) return;
  EndTowards(rebuilt, rebuiltFirst) = joint;
  rebuilt.centre = *centre;
  rebuilt.radius = GetDistancePoint2d(*centre, joint);
  // The joint may have slid along kept's circle, so kept's angles need refreshing although its
  // centre and radius stay.
  EndTowards(kept, !rebuiltFirst) = joint;
  RefreshArc(rebuilt);
  RefreshArc(kept);
}

// The middle arc meets the other arc at shared and the line at foot.
void JoinThroughMiddle(FitPiece& other, FitPiece& middle, FitPiece& line, bool lineAfter, Point2d shared,
                       Point2d foot) {
  EndTowards(middle, !lineAfter) = shared;
  EndTowards(middle, lineAfter) = foot;
  EndTowards(line, !lineAfter) = foot;
  EndTowards(other, lineAfter) = shared;
  RefreshArc(middle);
  RefreshArc(other);
}

// Arc `other` and line `line` on either side of arc `middle`; lineAfter
// when the chain runs other, middle, line.
void ArcArcLineRepair(FitPiece& other, FitPiece& middle, FitPiece& line, bool lineAfter) {
  Point2d shared = EndTowards(middle, !lineAfter);
  const Point2d joint = EndTowards(middle, lineAfter);
  const Point2d far = lineAfter ? line.end : line.start;
  const double apart = GetDistancePoint2d(other.centre, middle.centre);
  if (other.radius < apart && middle.radius < apart) {
    const auto crossings = CircleIntersection(middle.centre, middle.radius, other.centre, other.radius);
    if (!crossings) return;
    shared = OnCircle(other.centre, other.radius, Midpoint((*crossings)[0], (*crossings)[1]));
  }
  // The same construction as in LineArcRepair, but with the tangent of the other arc's circle at
  // the shared point, so that one new centre settles both junctions of the middle arc.
  const Point2d tangent = shared + Vector2d{other.centre.y - shared.y, shared.x - other.centre.x};
  const std::optional<Point2d> meet = IntersectLines(line.start, line.end, shared, tangent);
  if (!meet) {
    const Point2d foot = FootOnLine(line.start, line.end, shared);
    JoinThroughMiddle(other, middle, line, lineAfter, shared, foot);
    return;
  }
  const double bisector = BisectorDirection(line.start, line.end, shared, tangent, middle.centre, *meet);
  const std::optional<Point2d> centre =
      IntersectLines(*meet, PointAtDirection(*meet, bisector, middle.radius), shared, other.centre);
  if (!centre) return;
  const Point2d foot = FootOnLine(line.start, line.end, *centre);
  // The line must keep its direction and the arc its side. Otherwise the line stays as it is and
  // only the junction between the two arcs is repaired below.
  if (DotVector2d(foot - far, joint - far) >= 0.0 && SameSide(line, *centre, middle.centre)) {
    middle.centre = *centre;
    middle.radius = GetDistancePoint2d(*centre, shared);
    JoinThroughMiddle(other, middle, line, lineAfter, shared, foot);
    return;
  }
  const bool keepMiddle = std::abs(middle.sweep) <= std::abs(other.sweep);
  if (keepMiddle) {
    ArcArcRepair(middle, other, lineAfter);
  } else {
    ArcArcRepair(other, middle, !lineAfter);
  }
}

// Arc i between its neighbours; nearBefore and nearAfter say which of its
// two junctions are near-tangent.
void RepairAround(FitPiece& before, FitPiece& arc, FitPiece& after, bool nearBefore, bool nearAfter) {
  if (IsArc(before) && IsArc(after)) {
    if (!nearAfter || nearBefore) return;
    // The arc with the larger sweep keeps its circle; on a tie it is this one.
    if (std::abs(arc.sweep) >= std::abs(after.sweep)) {
      ArcArcRepair(arc, after, false);
    } else {
      ArcArcRepair(after, arc, true);
    }
  } else if (IsArc(before)) {
    if (nearBefore && nearAfter) {
      ArcArcLineRepair(before, arc, after, true);
    } else if (nearAfter) {
      LineArcRepair(after, arc, false);
    }
  } else if (IsArc(after)) {
    if (nearBefore && nearAfter) {
      ArcArcLineRepair(after, arc, before, false);
    } else if (nearBefore) {
      LineArcRepair(before, arc, true);
    } else if (nearAfter) {
      // The following arc keeps its circle here whatever the sweeps, and this arc keeps its end at
      // the line.
      ArcArcRepair(after, arc, true);
    }
  } else if (nearBefore && nearAfter) {
    // A near-tangent neighbour that is not an arc is surely a line, since NearTangent checks for
    // that type.
    LineArcLineRepair(before, arc, after);
  } else if (nearBefore) {
    LineArcRepair(before, arc, true);
  } else if (nearAfter) {
    LineArcRepair(after, arc, false);
  }
}

void RepairPair(FitPiece& first, FitPiece& second) {
  if (!NearTangent(first, second)) return;
  if (IsArc(first) && IsArc(second)) {
    if (std::abs(first.sweep) >= std::abs(second.sweep)) {
      ArcArcRepair(first, second, false);
    } else {
      ArcArcRepair(second, first, true);
    }
  } else if (IsArc(second)) {
    LineArcRepair(first, second, true);
  } else if (IsArc(first)) {
    LineArcRepair(second, first, false);
  }
}

}  // namespace

// Folding by pi once is enough only for inputs at most 2 pi apart. 350 and 5 degrees differ by
// 345, folded to 165, which is 15 short of 180: near-parallel. 0 and 90 degrees are not.
bool AreNearParallel(double a, double b) {
  double delta = std::abs(a - b);
  if (delta > kPi) delta -= kPi;
  return delta <= kNearTangent || kPi - delta <= kNearTangent;
}

void AdjustTangency(std::vector<FitPiece>* pieces) {
  std::vector<FitPiece>& list = *pieces;
  const std::size_t n = list.size();
  if (n < 2) return;
  // With two pieces the previous and next neighbour would be the same piece, so the loop below
  // cannot serve them.
  if (n == 2) {
    RepairPair(list[0], list[1]);
    return;
  }
  // A closed chain has a junction between its last and first pieces too.
  const bool closed = list.front().start.x == list.back().end.x && list.front().start.y == list.back().end.y;
  // In an open chain the end pieces lack a neighbour and are changed only as neighbours of others:
  // of 5 pieces the loop visits 1 to 3, or 0 to 4 when closed.
  const std::size_t first = closed ? 0 : 1;
  const std::size_t last = closed ? n - 1 : n - 2;
  for (std::size_t i = first; i <= last; ++i) {
    if (!IsArc(list[i])) continue;
    // Adding n first keeps the unsigned index from wrapping below zero at i = 0. Repairs write
    // into the list, so each tangency test sees the junctions as earlier steps left them.
    FitPiece& before = list[(i + n - 1) % n];
    FitPiece& after = list[(i + 1) % n];
    RepairAround(before, list[i], after, NearTangent(before, list[i]), NearTangent(list[i], after));
  }
}
