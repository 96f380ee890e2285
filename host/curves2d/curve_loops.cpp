// Loop pieces and loop tests over the typed curve functions.
#include "host/curves2d/curve_loops.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/curves2d/bspline_stretch.h"
#include "host/curves2d/curve_area.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/vecmath/tolerance.h"

namespace {

// How far a walk goes from start to end along a closed curve's parameter
// period, in (0, period]: the probe says which way round it goes.
struct Travel {
  // True when the walk goes toward growing parameters, wrapping past the end of the period on a
  // closed curve.
  bool forward;
  double span;  // parameter distance walked, never negative
};

// Brings value into one period counted from 0. fmod keeps the sign of its dividend, so a negative
// remainder is lifted by one period: -0.5 with period 4 becomes 3.5.
double Wrapped(double value, double period) {
  double wrapped = std::fmod(value, period);
  if (wrapped < 0.0) wrapped += period;
  return wrapped;
}

// On a closed curve both the end and the probe are measured as distances ahead of start, and the
// walk is forward when the probe comes first. With period 4, start 3 and end 0, the end is 1
// ahead: a probe at 3.5 gives forward with span 1, a probe at 2 is 3 ahead and gives backward with
// span 3.
Travel TravelAlong(const TypedCurve2d* curve, double start, double probe, double end) {
  double low = 0.0;
  double high = 0.0;
  int closed = 0;
  GetParameterRangeTypedCurve2d(curve, &low, &high);
  IsClosedTypedCurve2d(curve, &closed);
  // An open curve leaves one way to go, so the probe is ignored.
  if (!closed) return {end >= start, std::fabs(end - start)};
  const double period = high - low;
  const double ahead = Wrapped(end - start, period);
  const double probeAhead = Wrapped(probe - start, period);
  // Equal start and end mean a full turn, not an empty walk.
  const double toEnd = ahead > 0.0 ? ahead : period;
  if (probeAhead < toEnd) return {true, toEnd};
  return {false, ahead > 0.0 ? period - ahead : period};
}

// Coincident points add nothing and still count as success, so callers need not filter out empty
// sides.
int AppendLine(Point2d from, Point2d to, std::vector<TypedCurve2d>* pieces) {
  if (IsEqualPoint2d(from, to)) return kCurveOk;
  auto* line = static_cast<Line2d*>(AllocGeom2dMemory(sizeof(Line2d)));
  if (line == nullptr) return kCurveNoMemory;
  if (const int err = CreateLine2dFromPoints(line, from, to); err != kCurveOk) {
    // The record is not in pieces yet, so nothing else could release it.
    FreeGeom2dMemory(line);
    return err;
  }
  pieces->push_back({line, kCurveKindLine});
  return kCurveOk;
}

int AppendArc(const Arc2d& arc, std::vector<TypedCurve2d>* pieces) {
  auto* record = static_cast<Arc2d*>(AllocGeom2dMemory(sizeof(Arc2d)));
  if (record == nullptr) return kCurveNoMemory;
  *record = arc;
  pieces->push_back({record, kCurveKindArc});
  return kCurveOk;
}

// A box walked side by side: a line from each corner passed to the next.
int AppendBoxPiece(const TypedCurve2d* box, double start, const Travel& travel, std::vector<TypedCurve2d>* pieces) {
  constexpr double kSides = 4.0;
  Point2d from{};
  if (const int err = EvaluateTypedCurve2d(box, start, &from); err != kCurveOk) return err;
  double walked = 0.0;
  double at = start;
  // The box parameter grows by one per side, with corners at whole numbers. Forward from 0.5 with
  // span 2, the steps are 0.5, 1 and 0.5, giving three lines that end at 2.5.
  while (walked < travel.span) {
    // The next corner in the walk's direction, or the end when it comes first.
    double corner = travel.forward ? std::floor(at) + 1.0 : std::ceil(at) - 1.0;
    // The corner lies strictly beyond at even when at is itself whole, so the step is positive and
    // the loop advances.
    double step = std::fabs(corner - at);
    if (walked + step > travel.span) step = travel.span - walked;
    walked += step;
    // Passing the first corner wraps: forward from 3.5 reaches 4, which becomes 0, and backward
    // from 0 reaches -1, which becomes 3.
    at = Wrapped(travel.forward ? at + step : at - step, kSides);
    Point2d to{};
    if (const int err = EvaluateTypedCurve2d(box, at, &to); err != kCurveOk) return err;
    if (const int err = AppendLine(from, to, pieces); err != kCurveOk) return err;
    from = to;
    // Whole-number corners met exactly again start a new side.
    at = std::round(at * 1e12) / 1e12;
  }
  return kCurveOk;
}

// Expects u0 below u1 whichever way the walk goes; a backward walk passes the same ascending
// bounds and sets reversed.
int AppendBsplineStretch(const BspCurve2d& curve, double u0, double u1, bool reversed,
                         std::vector<TypedCurve2d>* pieces) {
  // A stretch of no length at the seam of a closed curve adds nothing.
  if (u1 - u0 <= 1e-12 * std::max(1.0, std::fabs(u1))) return kCurveOk;
  BspCurve2d* stretch = ExtractBspCurve2dStretch(curve, u0, u1);
  if (stretch == nullptr) return kCurveNoMemory;
  // Only the extracted stretch is turned round, so that the piece starts where the walk starts;
  // the source curve stays as it is.
  if (reversed) ReverseBspCurve2d(stretch);
  pieces->push_back({stretch, kCurveKindBspline});
  return kCurveOk;
}

// A walk past the seam of a closed B-spline takes a stretch on each side of it.
int AppendBsplinePiece(const TypedCurve2d* curve, double start, const Travel& travel,
                       std::vector<TypedCurve2d>* pieces) {
  const auto& bsp = *static_cast<const BspCurve2d*>(curve->curve);
  double low = 0.0;
  double high = 0.0;
  GetParameterRangeTypedCurve2d(curve, &low, &high);
  const double period = high - low;
  if (travel.forward) {
    const double end = start + travel.span;
    // With a range of 0 to 10, start 8 and span 5, the end is 13, past the seam: the pieces are 8
    // to 10, then 0 to 3.
    if (end <= high) return AppendBsplineStretch(bsp, start, end, false, pieces);
    if (const int err = AppendBsplineStretch(bsp, start, high, false, pieces); err != kCurveOk) return err;
    return AppendBsplineStretch(bsp, low, end - period, false, pieces);
  }
  const double end = start - travel.span;
  if (end >= low) return AppendBsplineStretch(bsp, end, start, true, pieces);
  // The part next to start goes first to keep the pieces in walking order. With a range of 0 to
  // 10, start 2 and span 5, the end is -3: the pieces run 2 down to 0, then 10 down to 7.
  if (const int err = AppendBsplineStretch(bsp, low, start, true, pieces); err != kCurveOk) return err;
  return AppendBsplineStretch(bsp, end + period, high, true, pieces);
}

}  // namespace

// Pieces are appended in walking order and the list is not cleared first. After an error it can
// still hold pieces added before the failure, as when a later side of a box fails.
int ExtractTypedCurve2dPiece(const TypedCurve2d* curve, double startParam, double probeParam, double endParam,
                             std::vector<TypedCurve2d>* pieces) {
  if (curve == nullptr || curve->curve == nullptr || pieces == nullptr) return kCurveInvalidArgument;
  const Travel travel = TravelAlong(curve, startParam, probeParam, endParam);
  switch (curve->kind & 0xFF) {
    case kCurveKindLine: {
      Point2d from{};
      Point2d to{};
      // The order of the two points already carries the direction, so travel is not needed here.
      EvaluateTypedCurve2d(curve, startParam, &from);
      EvaluateTypedCurve2d(curve, endParam, &to);
      return AppendLine(from, to, pieces);
    }
    case kCurveKindEllipse: {
      const auto* ellipse = static_cast<const Ellipse2d*>(curve->curve);
      // The ellipse's parameter is its angle, growing counter-clockwise.
      return AppendArc(Arc2d{ellipse->center, ellipse->majorAxis, ellipse->majorRadius, ellipse->minorRadius,
                             startParam, travel.span, static_cast<std::uint8_t>(travel.forward ? 1 : 0)},
                       pieces);
    }
    case kCurveKindArc: {
      const auto* arc = static_cast<const Arc2d*>(curve->curve);
      // Walking backward flips the arc's own sense: a clockwise arc walked backward becomes a
      // counter-clockwise piece.
      const bool sense = (arc->sense != 0) == travel.forward;
      // Arc parameters are fractions of the sweep, so the span is scaled to an angle. Going from
      // 0.75 to 0.25 on a sweep of 2 radians starts at the angle for 0.75 and sweeps 1 radian.
      return AppendArc(Arc2d{arc->center, arc->majorAxis, arc->majorRadius, arc->minorRadius,
                             GetArc2dAngleAtRatio(arc, startParam), travel.span * arc->sweepAngle,
                             static_cast<std::uint8_t>(sense ? 1 : 0)},
                       pieces);
    }
    case kCurveKindBox: return AppendBoxPiece(curve, startParam, travel, pieces);
    case kCurveKindBspline: return AppendBsplinePiece(curve, startParam, travel, pieces);
    default: return kCurveUnsupportedKind;
  }
}

// Each curve must start where the one before it ends, and the last must end where the first
// starts. A single curve passes when its own ends meet; an empty array, or a curve whose end
// points can't be had, gives 0.
int IsValidComplexString2d(int count, const TypedCurve2d* curves) {
  if (count < 1 || curves == nullptr) return 0;
  Point2d first{};
  Point2d previous{};
  for (int i = 0; i < count; ++i) {
    Point2d start{};
    Point2d end{};
    if (GetTypedCurve2dEndPoints(&curves[i], &start, &end) != kCurveOk) return 0;
    if (i == 0) first = start;
    if (i > 0 && !IsEqualPoint2d(previous, start)) return 0;
    previous = end;
  }
  return IsEqualPoint2d(previous, first) ? 1 : 0;
}

namespace {

// Classifies sample points of one simple curve: between and at the breaks
// where it may turn. *outside and *inside tell what was met.
int SampleAgainstLoop(const TypedCurve2d* loop, const TypedCurve2d* curve, bool* outside, bool* inside) {
  std::vector<double> breaks;
  if (const int err = GetTypedCurve2dPieces(curve, &breaks); err != kCurveOk) return err;
  const double tolerance = 100.0 * GetDistanceTolerance();
  for (std::size_t i = 0; i < breaks.size(); ++i) {
    // The last break has no piece after it and is sampled twice: breaks 0, 1, 2 give 0, 0.5, 1,
    // 1.5, 2, 2.
    const double samples[2] = {breaks[i], i + 1 < breaks.size() ? 0.5 * (breaks[i] + breaks[i + 1]) : breaks[i]};
    for (double param : samples) {
      Point2d point{};
      if (const int err = EvaluateTypedCurve2d(curve, param, &point); err != kCurveOk) return err;
      int where = 0;
      if (const int err = ClassifyPointInTypedCurve2d(point, tolerance, loop, &where); err != kCurveOk) return err;
      // The flags are only ever raised, so one pair gathers results over several curves. Any other
      // class, such as a point on the boundary, raises neither.
      if (where == 0) *outside = true;
      if (where == 1) *inside = true;
    }
  }
  return kCurveOk;
}

}  // namespace

// The result is 1 when at least one sample is inside and none is outside. Samples touching the
// loop do no harm, but a curve with all its samples on the boundary gives 0, as does an empty
// list.
int IsCurveInsideLoop2d(const TypedCurve2d* loop, const TypedCurve2d* curve, int* result) {
  if (loop == nullptr || curve == nullptr || curve->curve == nullptr || result == nullptr) {
    return kCurveInvalidArgument;
  }
  *result = 0;
  bool outside = false;
  bool inside = false;
  const int kind = curve->kind & 0xFF;
  if (kind == kCurveKindList || kind == kCurveKindComplexString) {
    // Both keep their members first, then the count.
    const auto* members = static_cast<const TypedCurve2dList*>(curve->curve);
    // One outside sample settles the answer, so the remaining members are skipped.
    for (int i = 0; i < members->count && !outside; ++i) {
      if (const int err = SampleAgainstLoop(loop, &members->curves[i], &outside, &inside); err != kCurveOk) return err;
    }
  } else if (const int err = SampleAgainstLoop(loop, curve, &outside, &inside); err != kCurveOk) {
    // The result stays 0 when sampling fails.
    return err;
  }
  *result = inside && !outside ? 1 : 0;
  return kCurveOk;
}
