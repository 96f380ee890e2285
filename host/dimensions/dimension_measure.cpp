// Measuring elements for dimensions: each kind's defining points from the
// elements' curves, and the value and text of a measurement.
#include "host/dimensions/dimension_measure.h"

#include <cmath>
#include <numbers>

#include "host/curves2d/curve_records.h"
#include "host/curves2d/typed_curve.h"
#include "host/dimensions/dimension_element.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/element_base.h"
#include "host/textkit/user_text.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Turns a dimension kind and its picked elements into a Measurement of defining points, and turns
// such points into a value and a text. Measure checks the operand count and then each operand
// before it hands over to a helper for the kind; the helpers dereference optionals on the strength
// of those checks. The points are copied out of the elements' curves, so a result can be valued
// and formatted later without the elements. MeasuredValue works in lengths and radians,
// ShownMeasuredValue turns angles into degrees, and FormatMeasuredValue adds the signs. No state
// is kept between calls.
constexpr double kTurn = 2.0 * std::numbers::pi;

struct KindName {
  DimensionKind kind;
  const char* name;
  int operands;
};

// Measure demands exactly the operand count given here, and DimensionKindNamed reads the names
// back, so a new kind needs its own row.
constexpr KindName kKindNames[] = {
    {DimensionKind::kLength, "length", 1},
    {DimensionKind::kLineAngle, "line-angle", 1},
    {DimensionKind::kRadius, "radius", 1},
    {DimensionKind::kSecondRadius, "second-radius", 1},
    {DimensionKind::kDiameter, "diameter", 1},
    {DimensionKind::kArcSweep, "arc-sweep", 1},
    {DimensionKind::kArcLength, "arc-length", 1},
    {DimensionKind::kDistance, "distance", 2},
    {DimensionKind::kAngleBetween, "angle-between", 2},
    {DimensionKind::kThreeElementAngle, "three-element-angle", 3},
};

const KindName& Entry(DimensionKind kind) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind == kind) return entry;
  }
  // A kind without a row reads as the first one, a length with one operand, so the reference
  // returned is valid for whatever value comes in.
  return kKindNames[0];
}

struct Segment {
  Point2d start;
  Point2d end;
};

// A circular or elliptical arc, or a whole circle or ellipse (sweep 2 pi).
struct Conic {
  Point2d center;
  UnitVector2d majorAxis;
  double majorRadius;
  double minorRadius;
  // Angles here and in PointOn run from the major axis. On an ellipse they are the curve's
  // parameter, not the direction seen from the centre.
  double startAngle;
  double sweep;  // counter-clockwise, positive
};

Point2d PointOn(const Conic& conic, double angle) {
  // With radii 4 and 2 and the major axis along x, an angle of pi/2 gives the centre plus (0, 2).
  const Vector2d major = conic.majorRadius * std::cos(angle) * conic.majorAxis;
  const Vector2d minor =
      conic.minorRadius * std::sin(angle) * PerpendicularVector2d(ConvertUnitVector2dToVector2d(conic.majorAxis));
  return conic.center + major + minor;
}

// The element's first curve, which is its geometry for every measured kind.
std::vector<OwnedCurve> CurvesOf(const ElementBase& element) {
  std::vector<OwnedCurve> curves = element.Curves();
  // A first entry without a curve empties the list, so callers need only test for empty before
  // they cast the pointer.
  if (!curves.empty() && curves[0].get().curve == nullptr) curves.clear();
  return curves;
}

// A dimension taken as an operand (a chained dimension) is its measurement.
const Measurement* MeasurementOf(const ElementBase& element) {
  const auto* dimension = dynamic_cast<const DimensionElement*>(&element);
  // A dimension without points gives null and is then treated like any other element. The pointer
  // leads into the dimension itself, so it must not outlive it.
  return dimension != nullptr && !dimension->measurement().points.empty() ? &dimension->measurement() : nullptr;
}

// A dimension's lines are no line it measures.
std::optional<Segment> SegmentOf(const ElementBase& element) {
  if (MeasurementOf(element) != nullptr) return std::nullopt;
  const std::vector<OwnedCurve> curves = CurvesOf(element);
  // Only the low byte of the kind is compared, so higher bits do not keep a line from being
  // recognised. The cast below rests on this test.
  if (curves.empty() || (curves[0].get().kind & 0xFF) != kCurveKindLine) return std::nullopt;
  const auto& line = *static_cast<const Line2d*>(curves[0].get().curve);
  // An origin of (1, 0), direction (1, 0) and parameters 2 and 5 give the ends (3, 0) and (6, 0).
  return Segment{line.origin + line.startParam * line.direction, line.origin + line.endParam * line.direction};
}

// Brings both curve kinds to one form, so that the measuring code need not tell a full arc from a
// circle. The values are copied, since the list of curves ends with this call.
std::optional<Conic> ConicOf(const ElementBase& element) {
  const std::vector<OwnedCurve> curves = CurvesOf(element);
  if (curves.empty()) return std::nullopt;
  const TypedCurve2d& curve = curves[0].get();
  if ((curve.kind & 0xFF) == kCurveKindEllipse) {
    const auto& ellipse = *static_cast<const Ellipse2d*>(curve.curve);
    return Conic{ellipse.center, ellipse.majorAxis, ellipse.majorRadius, ellipse.minorRadius, 0.0, kTurn};
  }
  if ((curve.kind & 0xFF) == kCurveKindArc) {
    const auto& arc = *static_cast<const Arc2d*>(curve.curve);
    // A clockwise arc is the same points swept counter-clockwise from its end.
    const double start = arc.sense != 0 ? arc.startAngle : arc.startAngle - arc.sweepAngle;
    // A clockwise arc from pi/2 with a sweep of pi/2 becomes one from 0 with the same sweep,
    // ending where the clockwise one began.
    return Conic{arc.center, arc.majorAxis, arc.majorRadius, arc.minorRadius, start, arc.sweepAngle};
  }
  return std::nullopt;
}

bool IsCircular(const Conic& conic) { return std::fabs(conic.majorRadius - conic.minorRadius) <= GetDistanceTolerance(); }

// The small margin keeps a full turn that came out slightly short through rounding from counting
// as an arc.
bool IsPartial(const Conic& conic) { return conic.sweep < kTurn - 1e-12; }

// A point element's point, else the element's key point nearest the pick.
std::optional<Point2d> PointOf(const MeasuredOperand& operand) {
  // A chained dimension offers its last point: the point on the curve for a radius, the end of the
  // second ray for an angle.
  if (const Measurement* measured = MeasurementOf(*operand.element)) return measured->points.back();
  const std::vector<OwnedCurve> curves = CurvesOf(*operand.element);
  if (!curves.empty() && curves[0].get().kind == kCurveKindPoint) return *static_cast<const Point2d*>(curves[0].get().curve);
  std::optional<Point2d> nearest;
  for (const KeyPoint& key : operand.element->KeyPoints()) {
    // The strict comparison keeps the first of two equally near key points. Without key points the
    // result stays empty.
    if (!nearest || GetDistancePoint2d(key.point, operand.pick) < GetDistancePoint2d(*nearest, operand.pick)) {
      nearest = key.point;
    }
  }
  return nearest;
}

Point2d FootOn(const Segment& line, Point2d point) {
  const Vector2d along = line.end - line.start;
  // The parameter is not clamped, so the foot may lie beyond the ends: for the line (0, 0) to (4,
  // 0) and the point (6, 3), t is 24 / 16 = 1.5 and the foot is (6, 0).
  const double t = DotVector2d(point - line.start, along) / DotVector2d(along, along);
  return line.start + t * along;
}

// Counter-clockwise sweep from the first ray to the second, in [0, 2 pi).
double Sweep(Point2d vertex, Point2d first, Point2d second) {
  const double a = std::atan2(first.y - vertex.y, first.x - vertex.x);
  // The difference of two atan2 results can be negative when the sweep crosses the negative x
  // axis: from 170 to -170 degrees it is -340, and one added turn makes it 20.
  double sweep = std::atan2(second.y - vertex.y, second.x - vertex.x) - a;
  while (sweep < 0.0) sweep += kTurn;
  while (sweep >= kTurn) sweep -= kTurn;
  return sweep;
}

// The angle at the vertex with its rays ordered so that it is at most a half turn.
Measurement InsideAngle(DimensionKind kind, Point2d vertex, Point2d first, Point2d second) {
  // Sweep runs counter-clockwise only, so a result of 270 degrees means the inside angle is the
  // other way round; swapping the rays makes it 90.
  if (Sweep(vertex, first, second) > std::numbers::pi) std::swap(first, second);
  return Measurement{kind, {vertex, first, second}};
}

// A B-spline's radius is its radius of curvature at the middle of its
// parameter range: the centre of curvature and the curve's point there.
std::optional<Measurement> CurvatureRadiusOf(const TypedCurve2d& curve, std::string* why) {
  double start = 0.0;
  double end = 0.0;
  Point2d at{};
  Vector2d first{};
  Vector2d second{};
  // The three calls report success as 0, and the first must succeed before its range can be used
  // by the other two.
  if (GetParameterRangeTypedCurve2d(&curve, &start, &end) != 0 ||
      EvaluateTypedCurve2d(&curve, 0.5 * (start + end), &at) != 0 ||
      EvaluateTypedCurve2dDerivatives(&curve, 0.5 * (start + end), &first, &second) != 0) {
    *why = "this B-spline cannot be evaluated";
    return std::nullopt;
  }
  const double speed = GetLengthVector2d(first);
  const double bend = CrossVector2d(first, second);
  // Curvature radius from the derivatives, speed cubed over their cross product: first (2, 0) and
  // second (0, 4) give 8 / 8 = 1.
  const double radius = speed * speed * speed / std::fabs(bend);
  // A straight spot has no bend, which makes the quotient infinite or not a number; the finite
  // test catches both. The negated comparison also turns away a speed that is not a number.
  if (!(speed > GetZeroTolerance()) || !std::isfinite(radius)) {
    *why = "this B-spline is straight at its middle: it has no radius there";
    return std::nullopt;
  }
  // The perpendicular is as long as the first derivative, so dividing by speed leaves a vector of
  // length radius. A positive bend puts the centre on the left of the curve, a negative one on the
  // right.
  const Vector2d towardCenter = ((bend > 0.0 ? radius : -radius) / speed) * PerpendicularVector2d(first);
  return Measurement{DimensionKind::kRadius, {at + towardCenter, at}};
}

bool IsBspline(const ElementBase& element) {
  const std::vector<OwnedCurve> curves = CurvesOf(element);
  return !curves.empty() && (curves[0].get().kind & 0xFF) == kCurveKindBspline;
}

// Looks in the same places as PointOf, so an element that passes here has a point for PointOf to
// return. The two must change together.
bool HasPoint(const ElementBase& element) {
  if (MeasurementOf(element) != nullptr) return true;
  const std::vector<OwnedCurve> curves = CurvesOf(element);
  return (!curves.empty() && curves[0].get().kind == kCurveKindPoint) || !element.KeyPoints().empty();
}

// The operand passed KindRefusedBy, so the kind's curve is there.
std::optional<Measurement> MeasureOne(DimensionKind kind, const ElementBase& element, std::string* why) {
  if (kind == DimensionKind::kLength || kind == DimensionKind::kLineAngle) {
    const std::optional<Segment> line = SegmentOf(element);
    if (kind == DimensionKind::kLength) return Measurement{kind, {line->start, line->end}};
    const double length = GetDistancePoint2d(line->start, line->end);
    // The first ray is level and as long as the line, so the sweep to the second is the line's
    // direction. A line from (1, 1) to (1, 4) gives (1, 1), (4, 1), (1, 4), a quarter turn.
    return Measurement{kind, {line->start, line->start + CreateVector2d(length, 0.0), line->end}};
  }
  // Must come before ConicOf, which gives nothing for a B-spline and is dereferenced below. The
  // temporary list of curves lives until the call returns.
  if (kind == DimensionKind::kRadius && IsBspline(element)) return CurvatureRadiusOf(CurvesOf(element)[0].get(), why);
  const std::optional<Conic> conic = ConicOf(element);
  const double middle = conic->startAngle + conic->sweep / 2.0;
  switch (kind) {
    case DimensionKind::kRadius:
      // A break in this switch leads to the refusal below it: a partial ellipse has no radius to
      // show.
      if (!IsCircular(*conic) && IsPartial(*conic)) break;
      // An ellipse's radius is its major one.
      return Measurement{kind, {conic->center, IsCircular(*conic) ? PointOn(*conic, middle) : PointOn(*conic, 0.0)}};
    case DimensionKind::kSecondRadius:
      // A whole circle passes too, and its second radius equals its first.
      if (IsPartial(*conic)) break;
      return Measurement{kind, {conic->center, PointOn(*conic, std::numbers::pi / 2)}};
    case DimensionKind::kDiameter:
      if (!IsCircular(*conic)) break;
      return Measurement{kind, {conic->center, PointOn(*conic, middle)}};
    case DimensionKind::kArcSweep:
    case DimensionKind::kArcLength:
      // A whole circle is refused because its start and end points coincide, and Sweep would read
      // them as zero.
      if (!IsCircular(*conic) || !IsPartial(*conic)) break;
      // The order start, then end must stay, for the sweep is read back from the points
      // counter-clockwise. An arc of 270 degrees keeps its value, where InsideAngle would turn it
      // into 90.
      return Measurement{kind,
                         {conic->center, PointOn(*conic, conic->startAngle),
                          PointOn(*conic, conic->startAngle + conic->sweep)}};
    default:
      break;
  }
  *why = "this element has no " + std::string(DimensionKindName(kind)) + " to measure";
  return std::nullopt;
}

std::optional<Measurement> MeasureDistance(const MeasuredOperand& a, const MeasuredOperand& b, std::string* why) {
  // An operand taken at its key point is not looked at as a line, so it goes through PointOf
  // below.
  const std::optional<Segment> lineA = a.atKeyPoint ? std::nullopt : SegmentOf(*a.element);
  const std::optional<Segment> lineB = b.atKeyPoint ? std::nullopt : SegmentOf(*b.element);
  if (lineA && lineB) {
    if (!IsParallelVector2d(lineA->end - lineA->start, lineB->end - lineB->start)) {
      *why = "lines that meet have no distance between them; dimension their angle";
      return std::nullopt;
    }
    // The first pick decides where along the lines the dimension stands: for y = 0 and y = 5 with
    // a pick at (3, 1), the points are (3, 0) and (3, 5).
    const Point2d from = FootOn(*lineA, a.pick);
    return Measurement{DimensionKind::kDistance, {from, FootOn(*lineB, from)}};
  }
  const std::optional<Point2d> pointA = lineA ? std::nullopt : PointOf(a);
  const std::optional<Point2d> pointB = lineB ? std::nullopt : PointOf(b);
  // Two lines have returned above, so the other operand's point was looked up. The points stay in
  // operand order, which decides the side a positive placement offset lies on.
  if (lineA) return Measurement{DimensionKind::kDistance, {FootOn(*lineA, *pointB), *pointB}};
  if (lineB) return Measurement{DimensionKind::kDistance, {*pointA, FootOn(*lineB, *pointA)}};
  return Measurement{DimensionKind::kDistance, {*pointA, *pointB}};
}

// The end of the line on the side of the crossing where it was picked.
Point2d PickedEnd(const Segment& line, Point2d crossing, Point2d pick) {
  const Vector2d towards = pick - crossing;
  const bool pickedAtCrossing = GetLengthVector2d(towards) <= GetDistanceTolerance();
  // The end furthest in the direction of the pick wins. For ends (-2, 0) and (6, 0), crossing (0,
  // 0) and pick (1, 0), the scores are -2 and 6. A pick on the crossing gives no direction, so the
  // farther end is taken.
  const auto score = [&](Point2d end) {
    return pickedAtCrossing ? GetDistancePoint2d(end, crossing) : DotVector2d(end - crossing, towards);
  };
  return score(line.start) >= score(line.end) ? line.start : line.end;
}

// A line, or the ray of a dimension from its vertex to its last measured point.
std::optional<Segment> RayOf(const ElementBase& element) {
  if (const Measurement* measured = MeasurementOf(element)) return Segment{measured->points.front(), measured->points.back()};
  return SegmentOf(element);
}

std::optional<Measurement> MeasureAngleBetween(const MeasuredOperand& a, const MeasuredOperand& b, std::string* why) {
  const std::optional<Segment> lineA = RayOf(*a.element);
  const std::optional<Segment> lineB = RayOf(*b.element);
  const Vector2d da = lineA->end - lineA->start;
  const Vector2d db = lineB->end - lineB->start;
  if (IsParallelVector2d(da, db)) {
    *why = "parallel lines make no angle; dimension their distance";
    return std::nullopt;
  }
  // Solves for the point of the first line that lies on the second; the parallel test above keeps
  // the divisor from zero. The segments need not touch: (0, 0) to (2, 0) and (5, 1) to (5, 3) give
  // t = 10 / 4 = 2.5 and the crossing (5, 0).
  const double t = CrossVector2d(lineB->start - lineA->start, db) / CrossVector2d(da, db);
  const Point2d crossing = lineA->start + t * da;
  Point2d first = PickedEnd(*lineA, crossing, a.pick);
  Point2d second = PickedEnd(*lineB, crossing, b.pick);
  // A line that ends at the crossing is measured along itself, away from it.
  if (GetDistancePoint2d(first, crossing) <= GetDistanceTolerance()) first = crossing + da;
  if (GetDistancePoint2d(second, crossing) <= GetDistanceTolerance()) second = crossing + db;
  return InsideAngle(DimensionKind::kAngleBetween, crossing, first, second);
}

}  // namespace

std::string_view DimensionKindName(DimensionKind kind) { return Entry(kind).name; }

std::optional<DimensionKind> DimensionKindNamed(std::string_view name) {
  for (const KindName& entry : kKindNames) {
    if (name == entry.name) return entry.kind;
  }
  return std::nullopt;
}

// Uses the same helpers whose results the measuring code dereferences unchecked. A kind let
// through here without its curve would make that code read an empty optional.
std::string KindRefusedBy(DimensionKind kind, const ElementBase& element) {
  switch (kind) {
    case DimensionKind::kLength:
    case DimensionKind::kLineAngle:
      return SegmentOf(element) ? "" : "a length or direction is measured on a line";
    case DimensionKind::kAngleBetween:
      return RayOf(element) ? "" : "an angle between two elements is measured between two lines";
    case DimensionKind::kRadius:
      return IsBspline(element) || ConicOf(element) ? "" : "a radius is measured on an arc, circle, ellipse or B-spline";
    case DimensionKind::kSecondRadius:
      return ConicOf(element) ? "" : "a second radius is measured on an ellipse";
    case DimensionKind::kDiameter:
    case DimensionKind::kArcSweep:
    case DimensionKind::kArcLength:
      return ConicOf(element) ? "" : "a diameter or sweep is measured on an arc, circle or ellipse";
    case DimensionKind::kDistance:
      return SegmentOf(element) || HasPoint(element) ? "" : "a distance is measured between points and lines";
    case DimensionKind::kThreeElementAngle:
      return HasPoint(element) ? "" : "a three-element angle is measured between elements with points";
  }
  return "unknown dimension kind";
}

std::optional<Measurement> Measure(DimensionKind kind, std::span<const MeasuredOperand> operands, std::string* why) {
  if (static_cast<int>(operands.size()) != Entry(kind).operands) {
    *why = "a " + std::string(DimensionKindName(kind)) + " dimension needs " + std::to_string(Entry(kind).operands) +
           " element(s)";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < operands.size(); ++i) {
    // This test comes first because KindRefusedBy below takes the element by reference.
    if (operands[i].element == nullptr) {
      *why = "only the host's elements are dimensioned";
      return std::nullopt;
    }
    for (std::size_t j = 0; j < i; ++j) {
      // Identity is by pointer, and comparing with the earlier operands alone covers every pair
      // once.
      if (operands[j].element == operands[i].element) {
        *why = "a dimension between elements needs different elements";
        return std::nullopt;
      }
    }
    if (std::string refused = KindRefusedBy(kind, *operands[i].element); !refused.empty()) {
      *why = std::move(refused);
      return std::nullopt;
    }
  }
  switch (kind) {
    case DimensionKind::kDistance:
      return MeasureDistance(operands[0], operands[1], why);
    case DimensionKind::kAngleBetween:
      return MeasureAngleBetween(operands[0], operands[1], why);
    case DimensionKind::kThreeElementAngle: {
      const std::optional<Point2d> vertex = PointOf(operands[0]);
      const std::optional<Point2d> first = PointOf(operands[1]);
      const std::optional<Point2d> second = PointOf(operands[2]);
      // A point on the vertex would leave its ray without a direction.
      if (!vertex || !first || !second || IsEqualPoint2d(*vertex, *first) || IsEqualPoint2d(*vertex, *second)) {
        *why = "a three-element angle needs three elements with points apart from the vertex";
        return std::nullopt;
      }
      return InsideAngle(kind, *vertex, *first, *second);
    }
    default:
      return MeasureOne(kind, *operands[0].element, why);
  }
}

bool IsAngular(DimensionKind kind) {
  return kind == DimensionKind::kLineAngle || kind == DimensionKind::kArcSweep ||
         kind == DimensionKind::kAngleBetween || kind == DimensionKind::kThreeElementAngle;
}

bool IsMeasurement(const Measurement& measurement) {
  // An arc length has three points like an angle, though its value is a length and IsAngular says
  // no to it.
  const bool angle = IsAngular(measurement.kind) || measurement.kind == DimensionKind::kArcLength;
  if (measurement.points.size() != (angle ? 3u : 2u)) return false;
  for (const Point2d& point : measurement.points) {
    if (!IsFinitePoint2d(point)) return false;
  }
  return true;
}

// Indexes the points unchecked, so the measurement must have as many as IsMeasurement asks for its
// kind.
double MeasuredValue(const Measurement& m) {
  const std::vector<Point2d>& p = m.points;
  switch (m.kind) {
    case DimensionKind::kDiameter:
      return 2.0 * GetDistancePoint2d(p[0], p[1]);
    case DimensionKind::kArcLength:
      // Radius times sweep in radians: a radius of 2 over a quarter turn gives about 3.14.
      return GetDistancePoint2d(p[0], p[1]) * Sweep(p[0], p[1], p[2]);
    default:
      return IsAngular(m.kind) ? Sweep(p[0], p[1], p[2]) : GetDistancePoint2d(p[0], p[1]);
  }
}

std::string FormatDimensionNumber(double value, int decimals) { return FormatDecimalNumber(value, decimals); }

double ShownMeasuredValue(const Measurement& measurement) {
  const double value = MeasuredValue(measurement);
  // The one place where radians become degrees; a stored pi/2 is shown as 90.
  return IsAngular(measurement.kind) ? value * 180.0 / std::numbers::pi : value;
}

std::string FormatMeasuredValue(const Measurement& measurement, int decimals) {
  const std::string number = FormatDimensionNumber(ShownMeasuredValue(measurement), decimals);
  switch (measurement.kind) {
    case DimensionKind::kRadius:
    case DimensionKind::kSecondRadius:
      return "R" + number;
    case DimensionKind::kDiameter:
      return "\xC3\x98" + number;  // the diameter sign
    default:
      return IsAngular(measurement.kind) ? number + "\xC2\xB0" : number;  // the degree sign
  }
}

}  // namespace host
