// Dispatch over the curve kinds. Complex strings and lists map their
// parameter onto a member's own range and apply the chain rule.
#include "host/curves2d/typed_curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/box2d.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_numeric.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/vecmath/tolerance.h"

namespace {

// Answers range, evaluation, derivative, length, box and break queries for a curve given as a kind
// and an untyped record pointer. The low byte of the kind selects the cast, so it must match the
// record. A line uses its own parameters, an ellipse its angle, an arc 0 to 1, a box one unit per
// side, and a string or list one unit per member. Strings and lists recurse into their members,
// which may themselves be lists. Callers should take parameters from
// GetParameterRangeTypedCurve2d, because the scale differs by kind.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A borrowed view of the member array; the string or list record keeps the storage.
struct Members {
  const TypedCurve2d* items;
  int count;
};

// Whatever is not a complex string is read as a list, so the kind must be checked before the call.
Members MembersOf(const TypedCurve2d* curve) {
  if ((curve->kind & 0xFF) == kCurveKindComplexString) {
    const auto* string = static_cast<const ComplexString2d*>(curve->curve);
    return {string->members, string->count};
  }
  const auto* list = static_cast<const TypedCurve2dList*>(curve->curve);
  return {list->curves, list->count};
}

// The member that holds the parameter and the member's own parameter; the
// scale is d(member parameter) / d(parameter).
int MemberAt(const TypedCurve2d* curve, double param, const TypedCurve2d** member, double* local, double* scale) {
  const Members members = MembersOf(curve);
  if (members.count <= 0 || !members.items) return kCurveInvalidArgument;
  // A whole number belongs to the member that starts there, except the last one: with 3 members,
  // 3.0 stays in member 2 at its end. Outside the range, the first or last member is extrapolated.
  // Parameter 2.25 on a member running 0 to 4 gives local 1.0 and scale 4.
  const int index = std::clamp(static_cast<int>(std::floor(param)), 0, members.count - 1);
  double start = 0.0, end = 0.0;
  const int err = GetParameterRangeTypedCurve2d(&members.items[index], &start, &end);
  if (err != kCurveOk) return err;
  *member = &members.items[index];
  *scale = end - start;
  *local = start + (param - index) * (end - start);
  return kCurveOk;
}

void BoxSide(const Box2d* box, double param, Point2d* from, Vector2d* along, double* fraction) {
  Point2d corners[4];
  GetOriginRectangle2d(box, corners);
  // Parameter 4 stays on side 3 with fraction 1, and the wrap to corner 0 below closes the
  // outline. Parameter 1.5 is the middle of the second side.
  const int side = std::clamp(static_cast<int>(std::floor(param)), 0, 3);
  *from = corners[side];
  *along = corners[(side + 1) % 4] - corners[side];
  *fraction = param - side;
}

// Derivatives of the ellipse point by its angle.
void ConicDerivatives(UnitVector2d u, double a, double b, double angle, Vector2d* first,
                      Vector2d* second) {
  const Vector2d major{u.x, u.y};
  const Vector2d minor{-u.y, u.x};
  if (first) *first = (-a * std::sin(angle)) * major + (b * std::cos(angle)) * minor;
  if (second) *second = (-a * std::cos(angle)) * major + (-b * std::sin(angle)) * minor;
}

bool AngleWithinArc(const Arc2d* arc, double angle) {
  const double sign = arc->sense ? 1.0 : -1.0;
  // The offset is measured from the start in the arc's own running sense. fmod keeps the sign of
  // its argument, so a negative result is lifted by a full turn. A counter-clockwise arc from 3
  // pi/2 with sweep pi holds pi/4: -5 pi/4 becomes 3 pi/4, which is within pi.
  double offset = std::fmod(sign * (angle - arc->startAngle), kTwoPi);
  if (offset < 0.0) offset += kTwoPi;
  return offset <= arc->sweepAngle;
}

void ConicRange(const Arc2d* arc, bool full, Range2d* range) {
  const UnitVector2d u = arc->majorAxis;
  const double a = arc->majorRadius;
  const double b = arc->minorRadius;
  if (full) {
    // Each coordinate is a cosine term plus a sine term of the angle, and its amplitude is the
    // hypotenuse of the two factors. Radii 2 and 1 with axis (1, 0) give half extents 2 and 1.
    const double hx = std::hypot(a * u.x, b * u.y);
    const double hy = std::hypot(a * u.y, b * u.x);
    *range = {{arc->center.x - hx, arc->center.y - hy}, {arc->center.x + hx, arc->center.y + hy}};
    return;
  }
  Point2d start{}, end{};
  GetArc2dEndPoints(arc, &start, &end);
  *range = CreateRange2dFromPoint(start);
  ExtendRange2dByPoint(range, end);
  // The extremes in x and in y lie where that coordinate's derivative is 0.
  const double extremes[2] = {std::atan2(-b * u.y, a * u.x), std::atan2(b * u.x, a * u.y)};
  for (double angle : extremes) {
    // atan2 gives one zero of the derivative and the opposite extreme lies half a turn on. Only
    // candidates that the arc passes may widen the box; the others belong to the rest of the
    // ellipse.
    for (double candidate : {angle, angle + std::numbers::pi}) {
      if (AngleWithinArc(arc, candidate))
        ExtendRange2dByPoint(range, EvaluateConic2d(arc->center, u, a, b, candidate));
    }
  }
}

// Presents an ellipse as a full counter-clockwise arc so the arc length and box code can serve
// both. The ellipse's own sense is dropped, because neither result depends on it.
Arc2d FullArc(const Ellipse2d* ellipse) {
  return {ellipse->center, ellipse->majorAxis, ellipse->majorRadius, ellipse->minorRadius, 0.0, kTwoPi, 1};
}

}  // namespace

// The outputs are optional and are written only on success. A point has the range 0 to 0, and so
// does an empty list, which succeeds here although evaluating it fails.
int GetParameterRangeTypedCurve2d(const TypedCurve2d* curve, double* start, double* end) {
  if (!curve || !curve->curve) return kCurveInvalidArgument;
  double low = 0.0, high = 0.0;
  switch (curve->kind & 0xFF) {
    case kCurveKindLine: GetLine2dParameterRange(static_cast<const Line2d*>(curve->curve), &low, &high); break;
    case kCurveKindEllipse: high = kTwoPi; break;
    case kCurveKindArc: high = 1.0; break;
    case kCurveKindBox: high = 4.0; break;
    case kCurveKindPoint: break;
    case kCurveKindBspline: {
      const auto* bsp = static_cast<const BspCurve2d*>(curve->curve);
      // The validity check comes first because the range is read from the record's contents.
      if (!IsValidBspCurve2d(bsp)) return kCurveInvalidArgument;
      GetBspCurve2dParameterRange(bsp, &low, &high);
      break;
    }
    case kCurveKindComplexString:
    case kCurveKindList: high = MembersOf(curve).count; break;
    default: return kCurveUnsupportedKind;
  }
  if (start) *start = low;
  if (end) *end = high;
  return kCurveOk;
}

int EvaluateTypedCurve2dDerivatives(const TypedCurve2d* curve, double param, Vector2d* first, Vector2d* second) {
  if (!curve || !curve->curve) return kCurveInvalidArgument;
  const int kind = curve->kind & 0xFF;
  switch (kind) {
    case kCurveKindLine: {
      const auto* line = static_cast<const Line2d*>(curve->curve);
      if (first) *first = ConvertUnitVector2dToVector2d(line->direction);
      if (second) *second = {0.0, 0.0};
      return kCurveOk;
    }
    case kCurveKindEllipse: {
      const auto* e = static_cast<const Ellipse2d*>(curve->curve);
      ConicDerivatives(e->majorAxis, e->majorRadius, e->minorRadius, param, first, second);
      return kCurveOk;
    }
    case kCurveKindArc: {
      const auto* arc = static_cast<const Arc2d*>(curve->curve);
      // The angle changes by sense times sweep as the ratio goes from 0 to 1, so the chain rule
      // multiplies the first derivative by this rate and the second by its square. A clockwise
      // quarter circle of radius 2 has rate -pi/2 and a first derivative of length pi.
      const double rate = (arc->sense ? 1.0 : -1.0) * arc->sweepAngle;
      Vector2d d1{}, d2{};
      ConicDerivatives(arc->majorAxis, arc->majorRadius, arc->minorRadius,
                       GetArc2dAngleAtRatio(arc, param), &d1, &d2);
      if (first) *first = rate * d1;
      if (second) *second = (rate * rate) * d2;
      return kCurveOk;
    }
    case kCurveKindBox: {
      Point2d from{};
      Vector2d along{};
      double fraction = 0.0;
      BoxSide(static_cast<const Box2d*>(curve->curve), param, &from, &along, &fraction);
      // One unit of parameter covers a whole side, so the derivative is as long as that side. At a
      // corner it is the side that begins there, except at 4, where it is the last side.
      if (first) *first = along;
      if (second) *second = {0.0, 0.0};
      return kCurveOk;
    }
    case kCurveKindPoint:
      if (first) *first = {0.0, 0.0};
      if (second) *second = {0.0, 0.0};
      return kCurveOk;
    case kCurveKindBspline: {
      // Indexed by derivative order, which is why three entries are needed for order 2 and entry 0
      // goes unused.
      Vector2d d[3];
      const int err = EvaluateBspCurve2dDerivatives(static_cast<const BspCurve2d*>(curve->curve), param, 2, d);
      if (err != kCurveOk) return err;
      if (first) *first = d[1];
      if (second) *second = d[2];
      return kCurveOk;
    }
    case kCurveKindComplexString:
    case kCurveKindList: {
      const TypedCurve2d* member = nullptr;
      double local = 0.0, scale = 0.0;
      int err = MemberAt(curve, param, &member, &local, &scale);
      if (err != kCurveOk) return err;
      // Local results let either output be null and leave both untouched when the member fails.
      Vector2d d1{}, d2{};
      err = EvaluateTypedCurve2dDerivatives(member, local, &d1, &d2);
      if (err != kCurveOk) return err;
      // The scale is the width of the member's range, so a 10 long line in a list has a first
      // derivative of length 10 here, though it is 1 on the line itself.
      if (first) *first = scale * d1;
      if (second) *second = (scale * scale) * d2;
      return kCurveOk;
    }
    default: return kCurveUnsupportedKind;
  }
}

int EvaluateTypedCurve2d(const TypedCurve2d* curve, double param, Point2d* point) {
  if (!curve || !curve->curve || !point) return kCurveInvalidArgument;
  switch (curve->kind & 0xFF) {
    case kCurveKindLine: EvaluateLine2d(static_cast<const Line2d*>(curve->curve), param, point); return kCurveOk;
    case kCurveKindEllipse:
      EvaluateEllipse2dAtAngle(static_cast<const Ellipse2d*>(curve->curve), param, point);
      return kCurveOk;
    case kCurveKindArc: EvaluateArc2d(static_cast<const Arc2d*>(curve->curve), param, point); return kCurveOk;
    case kCurveKindBox: {
      Point2d from{};
      Vector2d along{};
      double fraction = 0.0;
      BoxSide(static_cast<const Box2d*>(curve->curve), param, &from, &along, &fraction);
      *point = from + fraction * along;
      return kCurveOk;
    }
    case kCurveKindPoint: *point = *static_cast<const Point2d*>(curve->curve); return kCurveOk;
    case kCurveKindBspline: return EvaluateBspCurve2d(static_cast<const BspCurve2d*>(curve->curve), param, point);
    case kCurveKindComplexString:
    case kCurveKindList: {
      const TypedCurve2d* member = nullptr;
      double local = 0.0, scale = 0.0;
      const int err = MemberAt(curve, param, &member, &local, &scale);
      // The recursion passes the local parameter, so a nested list splits it again over its own
      // members.
      return err != kCurveOk ? err : EvaluateTypedCurve2d(member, local, point);
    }
    default: return kCurveUnsupportedKind;
  }
}

// The tangent is the first derivative and is not normalized. Its length depends on the kind's
// parameter scale, and it is zero for a point.
int GetTangentOnTypedCurve2d(const TypedCurve2d* curve, double param, Vector2d* tangent) {
  return EvaluateTypedCurve2dDerivatives(curve, param, tangent, nullptr);
}

int GetTypedCurve2dEndPoints(const TypedCurve2d* curve, Point2d* start, Point2d* end) {
  double low = 0.0, high = 0.0;
  int err = GetParameterRangeTypedCurve2d(curve, &low, &high);
  // Each step runs only if the one before succeeded, so start may already be written when the end
  // fails. A null curve is caught by the range query.
  if (err == kCurveOk && start) err = EvaluateTypedCurve2d(curve, low, start);
  if (err == kCurveOk && end) err = EvaluateTypedCurve2d(curve, high, end);
  return err;
}

int IsClosedTypedCurve2d(const TypedCurve2d* curve, int* closed) {
  if (!curve || !curve->curve || !closed) return kCurveInvalidArgument;
  switch (curve->kind & 0xFF) {
    case kCurveKindEllipse:
    case kCurveKindBox: *closed = 1; return kCurveOk;
    case kCurveKindLine:
    // Lines are reported open without looking at their ends, so a zero-length line is open too.
    case kCurveKindPoint: *closed = 0; return kCurveOk;
    default: break;
  }
  Point2d start{}, end{};
  const int err = GetTypedCurve2dEndPoints(curve, &start, &end);
  // Only the outer ends are compared. For a string or list these are the first member's start and
  // the last member's end, so gaps between members do not show.
  if (err == kCurveOk) *closed = IsEqualPoint2d(start, end) ? 1 : 0;
  return err;
}

int GetLengthTypedCurve2d(const TypedCurve2d* curve, double* length) {
  if (!curve || !curve->curve || !length) return kCurveInvalidArgument;
  const int kind = curve->kind & 0xFF;
  switch (kind) {
    case kCurveKindLine: *length = GetLengthLine2d(static_cast<const Line2d*>(curve->curve)); return kCurveOk;
    case kCurveKindEllipse: {
      const Arc2d full = FullArc(static_cast<const Ellipse2d*>(curve->curve));
      *length = GetLengthArc2d(&full);
      return kCurveOk;
    }
    case kCurveKindArc: *length = GetLengthArc2d(static_cast<const Arc2d*>(curve->curve)); return kCurveOk;
    case kCurveKindBox: {
      const auto* box = static_cast<const Box2d*>(curve->curve);
      *length = 2.0 * (std::fabs(box->width) + std::fabs(box->height));
      return kCurveOk;
    }
    case kCurveKindPoint: *length = 0.0; return kCurveOk;
    case kCurveKindBspline: return GetLengthBspCurve2d(static_cast<const BspCurve2d*>(curve->curve), length);
    case kCurveKindComplexString:
    case kCurveKindList: {
      const Members members = MembersOf(curve);
      double sum = 0.0;
      for (int i = 0; i < members.count; ++i) {
        double part = 0.0;
        // Member lengths are added without the gaps between them. The first failure ends the sum
        // and leaves the output unwritten, while an empty list gives 0.
        const int err = GetLengthTypedCurve2d(&members.items[i], &part);
        if (err != kCurveOk) return err;
        sum += part;
      }
      *length = sum;
      return kCurveOk;
    }
    default: return kCurveUnsupportedKind;
  }
}

int GetRangeTypedCurve2dRecord(int kind, const void* record, Range2d* range) {
  // The wrapper's pointer is not const, hence the cast; the range code only reads the record.
  const TypedCurve2d curve{const_cast<void*>(record), kind};
  return GetRangeTypedCurve2d(&curve, range);
}

int GetRangeTypedCurve2dList(const TypedCurve2dList* list, Range2d* range) {
  if (!list) return kCurveInvalidArgument;
  return GetRangeTypedCurve2dRecord(kCurveKindList, list, range);
}

int GetRangeTypedCurve2d(const TypedCurve2d* curve, Range2d* range) {
  if (!curve || !curve->curve || !range) return kCurveInvalidArgument;
  switch (curve->kind & 0xFF) {
    case kCurveKindLine:
    case kCurveKindPoint: {
      Point2d start{}, end{};
      const int err = GetTypedCurve2dEndPoints(curve, &start, &end);
      if (err != kCurveOk) return err;
      *range = CreateRange2dFromPoint(start);
      ExtendRange2dByPoint(range, end);
      return kCurveOk;
    }
    case kCurveKindBox: {
      Point2d corners[4];
      GetOriginRectangle2d(static_cast<const Box2d*>(curve->curve), corners);
      *range = CreateRange2dFromPoint(corners[0]);
      // Taking each corner keeps the box right whatever order they come in.
      for (const Point2d& corner : corners) ExtendRange2dByPoint(range, corner);
      return kCurveOk;
    }
    case kCurveKindEllipse: {
      const Arc2d full = FullArc(static_cast<const Ellipse2d*>(curve->curve));
      ConicRange(&full, true, range);
      return kCurveOk;
    }
    case kCurveKindArc: {
      const auto* arc = static_cast<const Arc2d*>(curve->curve);
      // A full sweep takes the closed form; a partial one needs its end points and the extremes it
      // passes.
      ConicRange(arc, arc->sweepAngle >= kTwoPi, range);
      return kCurveOk;
    }
    case kCurveKindBspline: {
      const auto* bsp = static_cast<const BspCurve2d*>(curve->curve);
      if (!IsValidBspCurve2d(bsp)) return kCurveInvalidArgument;
      *range = CreateRange2dFromPoint(bsp->poles[0]);
      for (int i = 1; i < bsp->poleCount; ++i) ExtendRange2dByPoint(range, bsp->poles[i]);
      return kCurveOk;
    }
    case kCurveKindComplexString:
    case kCurveKindList: {
      const Members members = MembersOf(curve);
      // An empty list has no box to report, so it is an error here, unlike in
      // GetLengthTypedCurve2d.
      if (members.count <= 0) return kCurveInvalidArgument;
      for (int i = 0; i < members.count; ++i) {
        Range2d part{};
        const int err = GetRangeTypedCurve2d(&members.items[i], &part);
        if (err != kCurveOk) return err;
        // The first member sets the box, because extending an unset range would mix in whatever
        // the caller left there. If a later member fails, the range holds only the members before
        // it.
        if (i == 0) {
          *range = part;
        } else {
          ExtendRange2d(range, part);
        }
      }
      return kCurveOk;
    }
    default: return kCurveUnsupportedKind;
  }
}

// Reports the stored sense of an ellipse or arc record; other kinds are refused.
int GetFlagEllipse2d(const TypedCurve2d* curve, int* flag) {
  if (!curve || !curve->curve || !flag) return kCurveInvalidArgument;
  switch (curve->kind & 0xFF) {
    case kCurveKindEllipse: *flag = static_cast<const Ellipse2d*>(curve->curve)->sense; return kCurveOk;
    case kCurveKindArc: *flag = static_cast<const Arc2d*>(curve->curve)->sense; return kCurveOk;
    default: return kCurveUnsupportedKind;
  }
}

int GetTypedCurve2dPieces(const TypedCurve2d* curve, std::vector<double>* breaks) {
  double start = 0.0, end = 0.0;
  const int err = GetParameterRangeTypedCurve2d(curve, &start, &end);
  // An error from the curve takes precedence over a missing output vector.
  if (err != kCurveOk || !breaks) return err != kCurveOk ? err : kCurveInvalidArgument;
  breaks->clear();
  const int kind = curve->kind & 0xFF;
  const auto evenly = [&](int pieces) {
    // Adds pieces + 1 values, both ends included. Multiplying before dividing keeps rounding from
    // building up from one break to the next.
    for (int i = 0; i <= pieces; ++i) breaks->push_back(start + (end - start) * i / pieces);
  };
  switch (kind) {
    case kCurveKindEllipse: evenly(8); break;
    case kCurveKindArc: {
      const double sweep = static_cast<const Arc2d*>(curve->curve)->sweepAngle;
      // Rounding down and adding one keeps each piece below an eighth of a turn and gives at least
      // one piece. A sweep of 0.5 gives 1 piece, and pi/2 gives 3.
      evenly(1 + static_cast<int>(sweep / (std::numbers::pi / 4.0)));
      break;
    }
    case kCurveKindBox: evenly(4); break;
    case kCurveKindBspline: {
      const auto* bsp = static_cast<const BspCurve2d*>(curve->curve);
      breaks->push_back(start);
      for (int i = bsp->order; i <= bsp->poleCount; ++i) {
        // The strict comparison skips repeated knots, which would give empty pieces. Order 4 with
        // 6 poles and knots 0 0 0 0 1 2 3 3 3 3 gives the breaks 0, 1, 2, 3.
        if (bsp->knots[i] > breaks->back()) breaks->push_back(bsp->knots[i]);
      }
      break;
    }
    case kCurveKindComplexString:
    case kCurveKindList: {
      const Members members = MembersOf(curve);
      breaks->push_back(0.0);
      for (int i = 0; i < members.count; ++i) {
        std::vector<double> inner;
        const int memberErr = GetTypedCurve2dPieces(&members.items[i], &inner);
        // A member's failure ends the call with the breaks gathered so far still in the vector.
        if (memberErr != kCurveOk) return memberErr;
        const double low = inner.front();
        const double width = inner.back() - low;
        // The member's first break is skipped because it is the previous member's end, already in
        // the vector.
        for (std::size_t j = 1; j < inner.size(); ++j) {
          // Maps the member's range onto i to i + 1: a box as member 1 adds 1.25, 1.5, 1.75 and 2.
          // A member of zero width, such as a point, or a line that runs backwards goes straight
          // to its unit's end, which avoids dividing by zero.
          breaks->push_back(width > 0.0 ? i + (inner[j] - low) / width : i + 1.0);
        }
        // A nested empty list returns the single break 0, so the loop adds nothing and this closes
        // its unit. The breaks then still reach the member count.
        if (breaks->back() < i + 1.0) breaks->push_back(i + 1.0);
      }
      break;
    }
    // Lines and points end up here, since unsupported kinds already failed in the range query. A
    // point gets two equal breaks.
    default: evenly(1); break;
  }
  return kCurveOk;
}

