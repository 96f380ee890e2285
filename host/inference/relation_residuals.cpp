// One residual function per relation kind. Residuals are lengths in world
// units or angles in radians, so one tolerance judges them all.
#include "host/inference/relation_residuals.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "host/curves2d/line2d.h"
#include "host/solve/element_geometry.h"

namespace host {
namespace {

// The relation's operands seen from the dynamic element.
struct Operands {
  const HeldOperand* mine = nullptr;   // the operand on the dynamic element
  const HeldOperand* other = nullptr;  // the first operand that is not
  // The second operand that is not mine, as a crossing needs. All three point into the relation's
  // operands, so they last only while that vector is unchanged.
  const HeldOperand* third = nullptr;
};

// Only the first operand on the dynamic element becomes mine. When both operands lie on it, the
// second falls through to other, so a relation between two of its own key points still has two
// sides. Operands beyond the third role are dropped.
Operands Split(const RegisteredRelation& relation, IUnknown* dynamic) {
  Operands split;
  for (const HeldOperand& operand : relation.operands) {
    if (split.mine == nullptr && operand.element.Get() == dynamic) {
      split.mine = &operand;
    } else if (split.other == nullptr) {
      split.other = &operand;
    } else if (split.third == nullptr) {
      split.third = &operand;
    }
  }
  return split;
}

const ElementBase* Element(const HeldOperand* operand) {
  return operand != nullptr ? ElementOf(operand->element.Get()) : nullptr;
}

// A negative key point stands for the whole element and gives no point; AppendResiduals relies on
// this to tell a point operand from an element operand.
std::optional<Point2d> PointOf(const HeldOperand* operand) {
  const ElementBase* element = Element(operand);
  if (element == nullptr || operand->keyPoint < 0) return std::nullopt;
  return KeyPointPosition(*element, operand->keyPoint);
}

// Two residuals rather than one distance: both are zero only where the points coincide, and their
// signs tell which way they are apart.
void Push(std::vector<double>* out, Vector2d v) {
  out->push_back(v.x);
  out->push_back(v.y);
}

// The point lies on the element.
void PointOnElement(Point2d point, const ElementBase& element, std::vector<double>* out) {
  // Pushes the offset from the nearest point of the element, or nothing when no nearest point is
  // found.
  if (auto nearest = NearestPointOn(element, point)) Push(out, point - nearest->point);
}

Vector2d DirectionOf(const Line2d& line) { return {line.direction.x, line.direction.y}; }

// Distance of the point from the unbounded line, signed by side.
double SideDistance(const Line2d& line, Point2d point) {
  // The cross product is a length only while the line's direction is a unit vector.
  return CrossVector2d(DirectionOf(line), point - line.origin);
}

// Picks the condition by what each element can be read as, lines before circles. Nothing is pushed
// when mine is neither, or when it is a circle and other is neither.
void Tangent(const ElementBase& mine, const ElementBase& other, std::vector<double>* out) {
  const auto myLine = LineOf(mine);
  const auto myCircle = CircleOf(mine);
  const auto otherLine = LineOf(other);
  const auto otherCircle = CircleOf(other);
  if (myLine && otherCircle) {
    // The absolute value lets the circle touch from either side. With radius 3, a center 5 from
    // the line leaves 2, and a center 1 from it leaves -2.
    out->push_back(std::abs(SideDistance(*myLine, otherCircle->center)) - otherCircle->radius);
  } else if (myLine && otherLine) {
    // Two lines touch along their length only when they are collinear: the directions must be
    // parallel and my origin must lie on the other line.
    out->push_back(CrossVector2d(DirectionOf(*myLine), DirectionOf(*otherLine)));
    out->push_back(SideDistance(*otherLine, myLine->origin));
  } else if (myCircle && otherLine) {
    out->push_back(std::abs(SideDistance(*otherLine, myCircle->center)) - myCircle->radius);
  } else if (myCircle && otherCircle) {
    // Outside or inside touching, whichever the circles are nearer to now.
    const double apart = GetDistancePoint2d(myCircle->center, otherCircle->center);
    const double outside = apart - (myCircle->radius + otherCircle->radius);
    const double inside = apart - std::abs(myCircle->radius - otherCircle->radius);
    // Radii 5 and 2 at distance 6 give outside -1 and inside 3, so -1 is pushed; at distance 4
    // they give -3 and 1, so 1 is pushed. The choice is made afresh on each call.
    out->push_back(std::abs(outside) <= std::abs(inside) ? outside : inside);
  } else if (myLine) {
    // A free-form curve: the line touches it near the line's start.
    Point2d start{};
    GetLine2dEndPoints(&*myLine, &start, nullptr);
    if (auto touch = NearestPointOn(other, start)) {
      // Two conditions at the touch point: my line runs along the curve's tangent there, and the
      // point lies on my line taken as unbounded.
      out->push_back(CrossVector2d(DirectionOf(*myLine), touch->tangent));
      out->push_back(SideDistance(*myLine, touch->point));
    }
  }
}

// Lines meet at right angles when their directions' dot product is zero. A line is square to a
// circle when it passes through the center, whichever of the two is the dynamic element.
void Perpendicular(const ElementBase& mine, const ElementBase& other, std::vector<double>* out) {
  const auto myLine = LineOf(mine);
  const auto myCircle = CircleOf(mine);
  const auto otherLine = LineOf(other);
  const auto otherCircle = CircleOf(other);
  if (myLine && otherLine) {
    out->push_back(DotVector2d(DirectionOf(*myLine), DirectionOf(*otherLine)));
  } else if (myLine && otherCircle) {
    out->push_back(SideDistance(*myLine, otherCircle->center));
  } else if (myCircle && otherLine) {
    out->push_back(SideDistance(*otherLine, myCircle->center));
  } else if (myCircle && otherCircle) {
    const double apart = GetDistancePoint2d(myCircle->center, otherCircle->center);
    // Circles cross at right angles when the squared center distance equals the sum of the squared
    // radii. Dividing by the sum of the radii makes the residual a length again. Radii 3 and 4 at
    // distance 5 give 0; at distance 6 they give 11/7.
    out->push_back((apart * apart - myCircle->radius * myCircle->radius - otherCircle->radius * otherCircle->radius) /
                   (myCircle->radius + otherCircle->radius));
  } else if (myLine) {
    Point2d start{};
    GetLine2dEndPoints(&*myLine, &start, nullptr);
    // The tangent is taken at the curve point nearest the line's start, so it changes as the start
    // moves.
    if (auto foot = NearestPointOn(other, start)) out->push_back(DotVector2d(DirectionOf(*myLine), foot->tangent));
  }
}

// The first curve of the element when it is of the kind.
template <class Record>
std::optional<Record> FirstCurve(const ElementBase& element, int kind) {
  const std::vector<OwnedCurve> curves = element.Curves();
  // The cast below relies on this test, so each caller must pass the kind that belongs to its
  // Record.
  if (curves.empty() || curves[0].get().kind != kind) return std::nullopt;
  return *static_cast<const Record*>(curves[0].get().curve);
}

// Each residual is the present measure minus the first registered value. An element without that
// measure, such as a line asked for a radius, adds nothing.
void Value(const RegisteredRelation& relation, const ElementBase& mine, std::vector<double>* out) {
  if (relation.values.empty()) return;
  const double value = relation.values[0];
  switch (relation.kind) {
    case kRelationRadius:
      if (auto circle = CircleOf(mine)) out->push_back(circle->radius - value);
      return;
    case kRelationLength:
      if (auto line = LineOf(mine)) out->push_back(GetLengthLine2d(&*line) - value);
      return;
    case kRelationAngle:
      // Wrapped because angles a full turn apart are the same direction.
      if (auto line = LineOf(mine)) out->push_back(WrapAngle(GetAngleLine2d(&*line) - value));
      return;
    case kRelationSweep:
      if (auto arc = FirstCurve<Arc2d>(mine, kCurveKindArc)) out->push_back(arc->sweepAngle - value);
      return;
    case kRelationEllipseAngle:
      // An axis has no sense: a half turn is the same rotation.
      if (auto ellipse = FirstCurve<Ellipse2d>(mine, kCurveKindEllipse)) {
        const double turn = std::atan2(ellipse->majorAxis.y, ellipse->majorAxis.x) - value;
        // Takes off the nearest whole number of half turns. A turn of 3.2 rounds to one half turn
        // and leaves about 0.058, so an axis pointing the opposite way counts as nearly aligned.
        out->push_back(turn - std::numbers::pi * std::round(turn / std::numbers::pi));
      }
      return;
    case kRelationMajorRadius:
      if (auto ellipse = FirstCurve<Ellipse2d>(mine, kCurveKindEllipse)) out->push_back(ellipse->majorRadius - value);
      return;
    case kRelationMinorRadius:
      if (auto ellipse = FirstCurve<Ellipse2d>(mine, kCurveKindEllipse)) out->push_back(ellipse->minorRadius - value);
      return;
    default:
      return;
  }
}

}  // namespace

// One position for a key point operand, all key points for a whole element, and none when the
// element or key point cannot be found.
std::vector<Point2d> PositionsToHold(const HeldOperand& operand) {
  const ElementBase* element = ElementOf(operand.element.Get());
  if (element == nullptr) return {};
  if (operand.keyPoint >= 0) {
    auto point = KeyPointPosition(*element, operand.keyPoint);
    return point ? std::vector<Point2d>{*point} : std::vector<Point2d>{};
  }
  std::vector<Point2d> points;
  // The element's own order is kept, since a fix compares positions index by index.
  for (const KeyPoint& keyPoint : element->KeyPoints()) points.push_back(keyPoint.point);
  return points;
}

// Adds to out without clearing it, so the residuals of several relations can gather in one vector.
// Zero means the condition is met. A relation that cannot be measured adds nothing, so the number
// added depends on the operands as well as the kind.
void AppendResiduals(const RegisteredRelation& relation, IUnknown* dynamic, std::vector<double>* out) {
  const Operands op = Split(relation, dynamic);
  const ElementBase* mine = Element(op.mine);
  if (mine == nullptr) return;  // the relation holds by the others staying put
  const ElementBase* other = Element(op.other);
  const auto myPoint = PointOf(op.mine);
  const auto otherPoint = PointOf(op.other);
  switch (relation.kind) {
    case kRelationKeyPointConnection:
    case kRelationPointOnElement:
      // Two key points must coincide; a key point and a whole element only have to touch,
      // whichever side brings the point. The point pair is tried first because other is also set
      // when it has a key point.
      if (myPoint && otherPoint) {
        Push(out, *myPoint - *otherPoint);
      } else if (myPoint && other != nullptr) {
        PointOnElement(*myPoint, *other, out);
      } else if (otherPoint) {
        PointOnElement(*otherPoint, *mine, out);
      }
      return;
    case kRelationCrossing:
      // Each element contributes its own offset, up to four residuals in all, and they vanish
      // together only where my point lies on both.
      if (myPoint && other != nullptr) PointOnElement(*myPoint, *other, out);
      if (myPoint && Element(op.third) != nullptr) PointOnElement(*myPoint, *Element(op.third), out);
      return;
    case kRelationTangent:
      if (other != nullptr) Tangent(*mine, *other, out);
      return;
    case kRelationPerpendicular:
      if (other != nullptr) Perpendicular(*mine, *other, out);
      return;
    case kRelationParallel:
      if (auto line = LineOf(*mine); line && other != nullptr) {
        // The cross product is also zero for opposite directions, so the sense of the lines does
        // not matter.
        if (auto otherLine = LineOf(*other)) out->push_back(CrossVector2d(DirectionOf(*line), DirectionOf(*otherLine)));
      }
      return;
    case kRelationHorizontal:
    case kRelationVertical:
      if (auto line = LineOf(*mine)) {
        Point2d start{}, end{};
        GetLine2dEndPoints(&*line, &start, &end);
        // A difference of coordinates, not an angle: a line from (0, 0) to (10, 1) leaves 1 for
        // horizontal and 10 for vertical.
        out->push_back(relation.kind == kRelationHorizontal ? end.y - start.y : end.x - start.x);
      }
      return;
    case kRelationLevel:
    case kRelationPlumb:
      if (myPoint && otherPoint) {
        // Level compares heights and plumb compares x; the other coordinate stays free.
        out->push_back(relation.kind == kRelationLevel ? myPoint->y - otherPoint->y : myPoint->x - otherPoint->x);
      }
      return;
    case kRelationFix: {
      const std::vector<Point2d> now = PositionsToHold(*op.mine);
      // With a different number of key points the pairs by index would mean nothing, so the fix
      // adds no residual.
      if (now.size() != relation.heldPoints.size()) return;
      for (std::size_t i = 0; i < now.size(); ++i) Push(out, now[i] - relation.heldPoints[i]);
      return;
    }
    case kRelationDirection: {
      // Both key points may lie on the dynamic element.
      const auto from = PointOf(&relation.operands[0]);
      const auto to = PointOf(&relation.operands[1]);
      if (from && to && !relation.values.empty()) {
        const Vector2d d = *to - *from;
        out->push_back(WrapAngle(std::atan2(d.y, d.x) - relation.values[0]));
      }
      return;
    }
    case kRelationThroughPoint:
      // Here the two values are a fixed point and the dynamic element has to pass through it; in
      // the next case they are where my key point itself must be.
      if (relation.values.size() >= 2) PointOnElement({relation.values[0], relation.values[1]}, *mine, out);
      return;
    case kRelationKeyPointAt:
      if (myPoint && relation.values.size() >= 2) Push(out, *myPoint - Point2d{relation.values[0], relation.values[1]});
      return;
    default:
      // The remaining kinds measure the dynamic element alone against a value.
      Value(relation, *mine, out);
      return;
  }
}

}  // namespace host
