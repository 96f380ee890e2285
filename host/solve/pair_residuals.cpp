// Pairwise residuals on the curves elements hand out.
#include "host/solve/pair_residuals.h"

#include <cmath>
#include <limits>
#include <utility>

#include "host/curves2d/line2d.h"
#include "host/solve/element_geometry.h"

namespace host {
namespace {

// The count is fixed, with no early stop once the gap settles, so a seed costs up to twice this
// many projections.
constexpr int kSeedProjections = 30;

// The direction is passed on as stored, not normalised. Side and Mirrored therefore give true
// lengths and positions only for a line whose direction has length one.
Vector2d DirectionOf(const Line2d& line) { return {line.direction.x, line.direction.y}; }

// Distance of the point from the unbounded line, signed by side.
double Side(const Line2d& line, Point2d point) { return CrossVector2d(DirectionOf(line), point - line.origin); }

// Steps from the point to its foot on the axis and then as far again beyond it. With an axis
// through the origin along x, the point (3, 2) has its foot at (3, 0) and lands on (3, -2).
Point2d Mirrored(const Line2d& axis, Point2d point) {
  const Vector2d d = DirectionOf(axis);
  const Point2d foot = axis.origin + DotVector2d(point - axis.origin, d) * d;
  return foot + (foot - point);
}

std::pair<Point2d, Point2d> EndsOf(const Line2d& line) {
  Point2d start{}, end{};
  GetLine2dEndPoints(&line, &start, &end);
  return {start, end};
}

// Major and minor radius of an ellipse or elliptical arc.
std::optional<std::pair<double, double>> RadiiOf(const ElementBase& element) {
  const std::vector<OwnedCurve> curves = element.Curves();
  // An element made of several curves has no single pair of radii, so it gets no answer rather
  // than that of its first curve.
  if (curves.size() != 1) return std::nullopt;
  const TypedCurve2d& curve = curves[0].get();
  if (curve.kind == kCurveKindEllipse) {
    const auto* ellipse = static_cast<const Ellipse2d*>(curve.curve);
    return std::pair{ellipse->majorRadius, ellipse->minorRadius};
  }
  if (curve.kind == kCurveKindArc) {
    const auto* arc = static_cast<const Arc2d*>(curve.curve);
    return std::pair{arc->majorRadius, arc->minorRadius};
  }
  return std::nullopt;
}

bool IsPoint(const ElementBase& element) {
  // Asking for key point 0 here as well is what lets Symmetric dereference that position without
  // testing it again.
  const std::vector<OwnedCurve> curves = element.Curves();
  return curves.size() == 1 && curves[0].get().kind == kCurveKindPoint && KeyPointPosition(element, 0);
}

}  // namespace

const ElementBase* ElementAt(const HeldOperand& operand) { return ElementOf(operand.element.Get()); }

std::optional<Point2d> PointOf(const HeldOperand& operand) {
  const ElementBase* element = ElementAt(operand);
  // A negative key point index stands for the whole element, which has no single place. Symmetric
  // relies on getting no point in that case.
  if (element == nullptr || operand.keyPoint < 0) return std::nullopt;
  return KeyPointPosition(*element, operand.keyPoint);
}

void PushResidual(std::vector<double>* out, Vector2d v) {
  out->push_back(v.x);
  out->push_back(v.y);
}

// The branch taken fixes how many rows are added, and RelationProblem needs that number to stay
// the same through a solve. Nothing is added when the answer is false.
bool PointOn(Point2d point, const ElementBase& element, std::vector<double>* out) {
  if (auto line = LineOf(element)) {
    out->push_back(Side(*line, point));
  } else if (auto circle = CircleOf(element)) {
    // Signed: negative inside the circle, positive outside. With radius 5 about the origin, (3, 4)
    // gives 0 and (6, 8) gives 5.
    out->push_back(GetDistancePoint2d(point, circle->center) - circle->radius);
  } else if (auto nearest = NearestPointOn(element, point)) {
    PushResidual(out, point - nearest->point);
  } else {
    return false;
  }
  return true;
}

// Projecting from one curve onto the other and back, from each key point of both.
std::vector<double> NearestMeeting(const ElementBase& a, const ElementBase& b) {
  // The alternating projection can settle on different places depending on where it starts, so
  // every key point of both curves is tried and the smallest gap wins. With no key points, or none
  // that projects, the result is the origin.
  std::vector<Point2d> seeds;
  for (const KeyPoint& keyPoint : a.KeyPoints()) seeds.push_back(keyPoint.point);
  for (const KeyPoint& keyPoint : b.KeyPoints()) seeds.push_back(keyPoint.point);
  double bestGap = std::numeric_limits<double>::infinity();
  Point2d best{};
  for (Point2d at : seeds) {
    double gap = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kSeedProjections; ++i) {
      const auto onA = NearestPointOn(a, at);
      const auto onB = onA ? NearestPointOn(b, onA->point) : std::nullopt;
      // A failed projection ends this seed. If it fails in the first round the gap is still
      // infinite and the seed cannot win; later, the last completed round counts.
      if (!onB) break;
      gap = onB->distance;
      // The next round starts halfway between the two curves. For long lines along y = 0 and y =
      // x, a start at (4, 0) projects to (4, 0) and (2, 2), giving (3, 1); each round brings x to
      // three quarters of what it was, towards the crossing at 0.
      at = onA->point + 0.5 * (onB->point - onA->point);
    }
    // Strictly smaller, so among equal gaps the earliest seed wins, and the key points of a come
    // before those of b.
    if (gap < bestGap) {
      bestGap = gap;
      best = at;
    }
  }
  return {best.x, best.y};
}

bool MeetAt(Point2d meeting, const ElementBase& a, const ElementBase& b, bool tangent, std::vector<double>* out) {
  const auto onA = NearestPointOn(a, meeting);
  const auto onB = NearestPointOn(b, meeting);
  // A false answer can come after rows for the first curve were already added, so the caller has
  // to drop the rows then.
  if (!onA || !onB || !PointOn(meeting, a, out) || !PointOn(meeting, b, out)) return false;
  // The cross product vanishes for tangents pointing the same way or opposite ways, so the sense
  // in which each curve runs does not matter.
  out->push_back(tangent ? CrossVector2d(onA->tangent, onB->tangent) : DotVector2d(onA->tangent, onB->tangent));
  return true;
}

// True for exactly the pairs that Tangent and Perpendicular can measure; for others they answer
// false.
bool LinesOrCircles(const ElementBase& a, const ElementBase& b) {
  return (LineOf(a) || CircleOf(a)) && (LineOf(b) || CircleOf(b));
}

// With radii 3 and 2, centres 4.5 apart are 0.5 from touching outside and 3.5 from touching
// inside, so the answer is true; centres 2 apart give 3 against 1, so false. A tie counts as
// outside. Pairs other than two circles answer true, which Tangent ignores.
bool TouchOutside(const ElementBase& a, const ElementBase& b) {
  const std::optional<Circle> circleA = CircleOf(a);
  const std::optional<Circle> circleB = CircleOf(b);
  if (!circleA || !circleB) return true;
  const double apart = GetDistancePoint2d(circleA->center, circleB->center);
  return std::abs(apart - (circleA->radius + circleB->radius)) <=
         std::abs(apart - std::abs(circleA->radius - circleB->radius));
}

bool Tangent(const ElementBase& a, const ElementBase& b, bool outside, std::vector<double>* out) {
  const auto lineA = LineOf(a), lineB = LineOf(b);
  const auto circleA = CircleOf(a), circleB = CircleOf(b);
  if (lineA && lineB) {
    // Two lines are tangent when they are the same unbounded line, which takes both rows: parallel
    // lines one unit apart give 0 for the angle and a distance of size 1.
    out->push_back(CrossVector2d(DirectionOf(*lineA), DirectionOf(*lineB)));
    out->push_back(Side(*lineA, lineB->origin));
  } else if (lineA && circleB) {
    // The absolute value lets the circle touch from either side of the line.
    out->push_back(std::abs(Side(*lineA, circleB->center)) - circleB->radius);
  } else if (circleA && lineB) {
    out->push_back(std::abs(Side(*lineB, circleA->center)) - circleA->radius);
  } else if (circleA && circleB) {
    const double apart = GetDistancePoint2d(circleA->center, circleB->center);
    // The side comes from the caller, so it can be kept while the circles move. With radii 3 and
    // 2, the row is zero at 5 apart outside and at 1 apart inside.
    out->push_back(outside ? apart - (circleA->radius + circleB->radius)
                           : apart - std::abs(circleA->radius - circleB->radius));
  } else {
    return false;
  }
  return true;
}

bool Perpendicular(const ElementBase& a, const ElementBase& b, std::vector<double>* out) {
  const auto lineA = LineOf(a), lineB = LineOf(b);
  const auto circleA = CircleOf(a), circleB = CircleOf(b);
  if (lineA && lineB) {
    out->push_back(DotVector2d(DirectionOf(*lineA), DirectionOf(*lineB)));
  } else if (lineA && circleB) {
    // A line meets a circle at right angles when it runs through the centre, so the radius plays
    // no part.
    out->push_back(Side(*lineA, circleB->center));
  } else if (circleA && lineB) {
    out->push_back(Side(*lineB, circleA->center));
  } else if (circleA && circleB) {
    // Circles cross at right angles where the radii and the line of centres
    // make a right triangle.
    const double apart = GetDistancePoint2d(circleA->center, circleB->center);
    // Dividing by the sum of the radii turns a squared length into a length, comparable with the
    // other residuals. Radii 3 and 4 give 0 at 5 apart, and (36 - 25) / 7, about 1.57, at 6 apart.
    out->push_back((apart * apart - circleA->radius * circleA->radius - circleB->radius * circleB->radius) /
                   (circleA->radius + circleB->radius));
  } else {
    return false;
  }
  return true;
}

bool Equal(const ElementBase& a, const ElementBase& b, std::vector<double>* out) {
  const auto lineA = LineOf(a), lineB = LineOf(b);
  const auto circleA = CircleOf(a), circleB = CircleOf(b);
  const auto radiiA = RadiiOf(a), radiiB = RadiiOf(b);
  if (lineA && lineB) {
    out->push_back(GetLengthLine2d(&*lineA) - GetLengthLine2d(&*lineB));
  } else if (circleA && circleB) {
    // Circles are tried before ellipses, so two circular arcs give one row for the radius instead
    // of two.
    out->push_back(circleA->radius - circleB->radius);
  } else if (radiiA && radiiB) {
    // Major is compared with major and minor with minor; position and rotation are left free.
    out->push_back(radiiA->first - radiiB->first);
    out->push_back(radiiA->second - radiiB->second);
  } else {
    return false;
  }
  return true;
}

bool Collinear(const ElementBase& a, const ElementBase& b, std::vector<double>* out) {
  const auto lineA = LineOf(a), lineB = LineOf(b);
  if (!lineA || !lineB) return false;
  // Measuring both ends of the second line fixes its direction as well as its offset, with both
  // rows as lengths. The lines need not overlap.
  const auto [start, end] = EndsOf(*lineB);
  out->push_back(Side(*lineA, start));
  out->push_back(Side(*lineA, end));
  return true;
}

bool Symmetric(const Line2d& axis, const HeldOperand& first, const HeldOperand& second, std::vector<double>* out) {
  const auto pointA = PointOf(first), pointB = PointOf(second);
  // One key point is enough to make this a relation of points. A key point paired with a whole
  // element fails, because PointOf gives nothing for the latter.
  if (first.keyPoint >= 0 || second.keyPoint >= 0) {
    if (!pointA || !pointB) return false;
    PushResidual(out, Mirrored(axis, *pointA) - *pointB);
    return true;
  }
  // Both operands must have an element by now, since the pointers are dereferenced directly.
  const ElementBase& a = *ElementAt(first);
  const ElementBase& b = *ElementAt(second);
  const auto lineA = LineOf(a), lineB = LineOf(b);
  const auto circleA = CircleOf(a), circleB = CircleOf(b);
  if (lineA && lineB) {
    const auto [startA, endA] = EndsOf(*lineA);
    const auto [startB, endB] = EndsOf(*lineB);
    // Start is matched with start and end with end, so the second line has to run in the mirrored
    // sense of the first.
    PushResidual(out, Mirrored(axis, startA) - startB);
    PushResidual(out, Mirrored(axis, endA) - endB);
  } else if (circleA && circleB) {
    // Only centre and radius are compared, so the ends of arcs are not held symmetric.
    PushResidual(out, Mirrored(axis, circleA->center) - circleB->center);
    out->push_back(circleA->radius - circleB->radius);
  } else if (IsPoint(a) && IsPoint(b)) {
    PushResidual(out, Mirrored(axis, *KeyPointPosition(a, 0)) - *KeyPointPosition(b, 0));
  } else {
    return false;
  }
  return true;
}

}  // namespace host
