// The one residual table: a rule per relationship kind. Residuals are
// lengths in world units, sines or cosines of the angle between two
// directions (which a half turn leaves alone), or, against a typed angle,
// the wrapped difference in radians (which tells a line from its reverse),
// so that one tolerance judges them all.
#include "host/solve/relationship_residuals.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>

#include "host/curves2d/line2d.h"
#include "host/solve/element_geometry.h"
#include "host/solve/pair_residuals.h"

namespace host {
namespace {

// What a rule reads: the relation's operands as they are now.
struct Reading {
  std::span<const HeldOperand> operands;
  // Elements and points run parallel to the operands: Append pushes one of each per operand, so
  // the same index means the same operand in all three.
  std::vector<const ElementBase*> elements;  // one for each operand, none null
  std::vector<std::optional<Point2d>> points;  // the key points' places; none for whole operands
  std::span<const double> values;
  std::span<const double> extra;
  const std::vector<Point2d>& held;
  bool touchOutside;

  const ElementBase& element(std::size_t i) const { return *elements[i]; }
  std::optional<Line2d> line(std::size_t i) const { return LineOf(*elements[i]); }
};

using Rule = bool (*)(const Reading& in, std::vector<double>* out);

// The first curve of the element when it is of the kind.
template <class Record>
std::optional<Record> FirstCurve(const ElementBase& element, int kind) {
  // The caller must pair Record with its own kind, as in FirstCurve<Arc2d> with kCurveKindArc,
  // because the cast relies on the kind number alone. The record is returned by value, so that it
  // outlives the local list of curves.
  const std::vector<OwnedCurve> curves = element.Curves();
  if (curves.empty() || curves[0].get().kind != kind) return std::nullopt;
  return *static_cast<const Record*>(curves[0].get().curve);
}

// Returns true in every case, so that a rule can guard its operands and push in one expression, as
// in "line && Value(...)". A length of 12 against a typed 10 pushes 2.
bool Value(double measured, double target, std::vector<double>* out) {
  out->push_back(measured - target);
  return true;
}

// A key point on the other operand: on its key point, or on its curve.
bool KeyPointOn(const Reading& in, std::vector<double>* out) {
  const auto& a = in.points[0];
  const auto& b = in.points[1];
  if (a && b) {
    PushResidual(out, *a - *b);
    return true;
  }
  // A negative keyPoint means the whole element. The test matters because an operand that names a
  // key point whose place cannot be found also has no point, and must fail rather than be measured
  // on its curve.
  if (a && in.operands[1].keyPoint < 0) return PointOn(*a, in.element(1), out);
  if (b && in.operands[0].keyPoint < 0) return PointOn(*b, in.element(0), out);
  return false;
}

// Operand 0 is the key point and operands 1 and 2 are the curves it must lie on. When the second
// curve cannot be measured the rule returns false with the first one's residuals already in out,
// so the contents of out count only after a true result.
bool Crossing(const Reading& in, std::vector<double>* out) {
  const auto& point = in.points[0];
  return point && PointOn(*point, in.element(1), out) && PointOn(*point, in.element(2), out);
}

// From the start of the line to its end.
std::optional<Vector2d> Span(const Reading& in) {
  const auto line = in.line(0);
  if (!line) return std::nullopt;
  Point2d start{}, end{};
  GetLine2dEndPoints(&*line, &start, &end);
  return end - start;
}

// The residual is the rise over the whole line, a length and not a slope: a line from (0, 0) to
// (10, 0.2) gives 0.2, and one twice as long at the same slope gives 0.4.
bool Horizontal(const Reading& in, std::vector<double>* out) {
  const auto span = Span(in);
  return span && Value(span->y, 0.0, out);
}

bool Vertical(const Reading& in, std::vector<double>* out) {
  const auto span = Span(in);
  return span && Value(span->x, 0.0, out);
}

// Does for two key points what Horizontal does for the ends of a line, but with the first operand
// minus the second.
bool Level(const Reading& in, std::vector<double>* out) {
  return in.points[0] && in.points[1] && Value(in.points[0]->y, in.points[1]->y, out);
}

bool Plumb(const Reading& in, std::vector<double>* out) {
  return in.points[0] && in.points[1] && Value(in.points[0]->x, in.points[1]->x, out);
}

// The solver's extra numbers decide the method. When there are some, they are the x and y of a
// meeting point that moves with the solve, and both elements are measured there; when there are
// none, the pair is measured directly on the side the constructor chose. The extra span must
// therefore hold two numbers or be empty.
bool TangentRule(const Reading& in, std::vector<double>* out) {
  if (!in.extra.empty()) return MeetAt({in.extra[0], in.extra[1]}, in.element(0), in.element(1), true, out);
  return Tangent(in.element(0), in.element(1), in.touchOutside, out);
}

bool PerpendicularRule(const Reading& in, std::vector<double>* out) {
  if (!in.extra.empty()) return MeetAt({in.extra[0], in.extra[1]}, in.element(0), in.element(1), false, out);
  return Perpendicular(in.element(0), in.element(1), out);
}

bool Parallel(const Reading& in, std::vector<double>* out) {
  const auto a = in.line(0), b = in.line(1);
  if (!a || !b) return false;
  // Reversing either line only flips the sign of the cross product, so lines that run in opposite
  // directions also count as parallel.
  out->push_back(CrossVector2d({a->direction.x, a->direction.y}, {b->direction.x, b->direction.y}));
  return true;
}

bool EqualRule(const Reading& in, std::vector<double>* out) { return Equal(in.element(0), in.element(1), out); }

bool CollinearRule(const Reading& in, std::vector<double>* out) {
  return Collinear(in.element(0), in.element(1), out);
}

bool Concentric(const Reading& in, std::vector<double>* out) {
  const auto a = CenterOf(in.element(0)), b = CenterOf(in.element(1));
  if (!a || !b) return false;
  PushResidual(out, *a - *b);
  return true;
}

bool SymmetricRule(const Reading& in, std::vector<double>* out) {
  const auto axis = in.line(0);
  // Operand 0 is the axis. The other two go in as operands rather than elements, so that their key
  // point numbers go with them.
  return axis && Symmetric(*axis, in.operands[1], in.operands[2], out);
}

bool Fix(const Reading& in, std::vector<double>* out) {
  const std::vector<Point2d> now = PositionsToHold(in.operands[0]);
  // Positions are compared pair by pair in the order PositionsToHold lists them, so a different
  // count than was held leaves nothing to pair and the fix cannot be measured.
  if (now.size() != in.held.size()) return false;
  for (std::size_t i = 0; i < now.size(); ++i) PushResidual(out, now[i] - in.held[i]);
  return true;
}

bool Length(const Reading& in, std::vector<double>* out) {
  const auto line = in.line(0);
  return line && Value(GetLengthLine2d(&*line), in.values[0], out);
}

bool Radius(const Reading& in, std::vector<double>* out) {
  const auto circle = CircleOf(in.element(0));
  return circle && Value(circle->radius, in.values[0], out);
}

bool Distance(const Reading& in, std::vector<double>* out) {
  return in.points[0] && in.points[1] && Value(GetDistancePoint2d(*in.points[0], *in.points[1]), in.values[0], out);
}

bool Angle(const Reading& in, std::vector<double>* out) {
  const auto line = in.line(0);
  // The difference is wrapped, not the angles: a line at 3.1 against a typed -3.1 differs by 6.2,
  // which wraps to about -0.083, the short way round.
  return line && Value(WrapAngle(GetAngleLine2d(&*line) - in.values[0]), 0.0, out);
}

bool Sweep(const Reading& in, std::vector<double>* out) {
  const auto arc = FirstCurve<Arc2d>(in.element(0), kCurveKindArc);
  // Unlike Angle, the difference is not wrapped, so sweeps that are a full turn apart remain
  // different.
  return arc && Value(arc->sweepAngle, in.values[0], out);
}

bool Direction(const Reading& in, std::vector<double>* out) {
  if (!in.points[0] || !in.points[1]) return false;
  // The direction runs from operand 0 to operand 1, so swapping the operands turns it by half a
  // turn and changes the residual.
  const Vector2d d = *in.points[1] - *in.points[0];
  return Value(WrapAngle(std::atan2(d.y, d.x) - in.values[0]), 0.0, out);
}

bool ThroughPoint(const Reading& in, std::vector<double>* out) {
  return PointOn({in.values[0], in.values[1]}, in.element(0), out);
}

bool KeyPointAt(const Reading& in, std::vector<double>* out) {
  if (!in.points[0]) return false;
  PushResidual(out, *in.points[0] - Point2d{in.values[0], in.values[1]});
  return true;
}

bool EllipseAngle(const Reading& in, std::vector<double>* out) {
  const auto ellipse = FirstCurve<Ellipse2d>(in.element(0), kCurveKindEllipse);
  if (!ellipse) return false;
  // An axis has no sense: a half turn is the same rotation.
  const double turn = std::atan2(ellipse->majorAxis.y, ellipse->majorAxis.x) - in.values[0];
  // Taking off the nearest whole number of half turns leaves a result within a quarter turn of
  // zero. With the axis at 3.0 and a typed 0.1, turn is 2.9, which rounds to one half turn and
  // leaves about -0.242.
  out->push_back(turn - std::numbers::pi * std::round(turn / std::numbers::pi));
  return true;
}

bool MajorRadius(const Reading& in, std::vector<double>* out) {
  const auto ellipse = FirstCurve<Ellipse2d>(in.element(0), kCurveKindEllipse);
  return ellipse && Value(ellipse->majorRadius, in.values[0], out);
}

bool MinorRadius(const Reading& in, std::vector<double>* out) {
  const auto ellipse = FirstCurve<Ellipse2d>(in.element(0), kCurveKindEllipse);
  return ellipse && Value(ellipse->minorRadius, in.values[0], out);
}

// The dimension measures its elements as they are now; the others are
// operands only so that the solve varies them.
bool DimensionValue(const Reading& in, std::vector<double>* out) {
  // The residual comes from operand 0 alone, and an element that holds no value to compare makes
  // the relation unmeasurable.
  const std::optional<double> off = in.element(0).HeldValueResidual();
  if (!off) return false;
  out->push_back(*off);
  return true;
}

// The rows carry their kind only so that EveryKindHasItsRow can check their order; Append finds a
// rule by position and does not search.
struct ResidualRow {
  RelationshipKind kind;
  Rule rule;
};

// clang-format off
constexpr ResidualRow kResidualTable[] = {
  {RelationshipKind::kKeyPointConnection,  KeyPointOn},
  {RelationshipKind::kPointOnElement,      KeyPointOn},
  {RelationshipKind::kCrossing,            Crossing},
  {RelationshipKind::kHorizontal,          Horizontal},
  {RelationshipKind::kVertical,            Vertical},
  {RelationshipKind::kHorizontalKeyPoints, Level},
  {RelationshipKind::kVerticalKeyPoints,   Plumb},
  {RelationshipKind::kTangent,             TangentRule},
  {RelationshipKind::kParallel,            Parallel},
  {RelationshipKind::kPerpendicular,       PerpendicularRule},
  {RelationshipKind::kEqual,               EqualRule},
  {RelationshipKind::kCollinear,           CollinearRule},
  {RelationshipKind::kConcentric,          Concentric},
  {RelationshipKind::kSymmetric,           SymmetricRule},
  {RelationshipKind::kFix,                 Fix},
  {RelationshipKind::kLength,              Length},
  {RelationshipKind::kRadius,              Radius},
  {RelationshipKind::kDistance,            Distance},
  {RelationshipKind::kAngle,               Angle},
  {RelationshipKind::kSweep,               Sweep},
  {RelationshipKind::kDirection,           Direction},
  {RelationshipKind::kThroughPoint,        ThroughPoint},
  {RelationshipKind::kKeyPointAt,          KeyPointAt},
  {RelationshipKind::kEllipseAngle,        EllipseAngle},
  {RelationshipKind::kMajorRadius,         MajorRadius},
  {RelationshipKind::kMinorRadius,         MinorRadius},
  {RelationshipKind::kDimensionValue,      DimensionValue},
};
// clang-format on

constexpr bool EveryKindHasItsRow() {
  // The sizes are compared first, so that the loop cannot index past the end of
  // kRelationshipKinds.
  if (std::size(kResidualTable) != std::size(kRelationshipKinds)) return false;
  for (std::size_t i = 0; i < std::size(kResidualTable); ++i) {
    if (kResidualTable[i].kind != kRelationshipKinds[i].kind) return false;
  }
  return true;
}
// A new kind must get its row at the same place here as in kRelationshipKinds, or the build stops.
// Append uses the kind's number as the index, so that shared order must also be the order of the
// enum's numbers.
static_assert(EveryKindHasItsRow());

}  // namespace

// Serves both ends of a fix: the constructor records these positions and the Fix rule reads them
// again to compare. An absent element or a key point without a place gives an empty list.
std::vector<Point2d> PositionsToHold(const HeldOperand& operand) {
  const ElementBase* element = ElementAt(operand);
  if (element == nullptr) return {};
  if (operand.keyPoint >= 0) {
    auto point = KeyPointPosition(*element, operand.keyPoint);
    return point ? std::vector<Point2d>{*point} : std::vector<Point2d>{};
  }
  std::vector<Point2d> points;
  for (const KeyPoint& keyPoint : element->KeyPoints()) points.push_back(keyPoint.point);
  return points;
}

RelationshipResiduals::RelationshipResiduals(RelationshipKind kind, std::span<const HeldOperand> operands,
                                             std::span<const double> values, std::vector<Point2d> held)
    : kind_(kind), operands_(operands), values_(values), held_(std::move(held)) {
  const RelationshipKindInfo& info = RelationshipKindInfoOf(kind);
  // Operands beyond the number the kind takes are dropped. Too few are kept as they are, and
  // Append then refuses to measure.
  if (operands_.size() > static_cast<std::size_t>(info.operands)) operands_ = operands_.first(info.operands);
  if (operands_.empty()) return;
  // Held places given by the caller win; otherwise the operand is held where it stands at
  // construction.
  if (kind == RelationshipKind::kFix && held_.empty()) held_ = PositionsToHold(operands_[0]);
  if (kind != RelationshipKind::kTangent && kind != RelationshipKind::kPerpendicular) return;
  const ElementBase* a = ElementAt(operands_[0]);
  const ElementBase* b = operands_.size() > 1 ? ElementAt(operands_[1]) : nullptr;
  if (a == nullptr || b == nullptr) return;
  // Pairs made of lines and circles are measured directly, so they need no extra point, only the
  // touching side for a tangent. Other pairs start the solver's point where the curves are
  // nearest. The side is settled once here, so that it stays the same while the solve moves the
  // elements.
  if (!LinesOrCircles(*a, *b)) {
    extraStart_ = NearestMeeting(*a, *b);
  } else if (kind == RelationshipKind::kTangent) {
    touchOutside_ = TouchOutside(*a, *b);
  }
}

bool RelationshipResiduals::Append(std::span<const double> extra, std::vector<double>* out) const {
  const RelationshipKindInfo& info = RelationshipKindInfoOf(kind_);
  // Both counts are checked before a rule runs, because the rules index operands and values
  // without checks of their own.
  if (operands_.size() < static_cast<std::size_t>(info.operands)) return false;
  if (values_.size() < static_cast<std::size_t>(info.values)) return false;
  Reading in{operands_, {}, {}, values_, extra, held_, touchOutside_};
  for (const HeldOperand& operand : operands_) {
    in.elements.push_back(ElementAt(operand));
    // The null test comes before any rule, since Reading::element dereferences the pointer. A
    // missing point is allowed here, and each rule that needs one tests for it.
    if (in.elements.back() == nullptr) return false;
    in.points.push_back(PointOf(operand));
  }
  return kResidualTable[static_cast<int>(kind_)].rule(in, out);
}

}  // namespace host
