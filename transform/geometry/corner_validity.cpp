// The fillet and chamfer validity tests and the reading of their legs.
#include "transform/geometry/corner_validity.h"

#include <cmath>
#include <numbers>

#include "framework/command/interface_holder.h"
#include "host/curves2d/curve_errors.h"
#include "host/curves2d/curve_fillet.h"
#include "host/curves2d/curve_intersect.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_elliptical_arc2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"
#include "host/elements/iz_rectangle2d.h"
#include "host/vecmath/tolerance.h"

namespace {

// Reads the two legs of a fillet or chamfer as curve records and tests whether the corner really
// meets them. GetLegCurve turns one element into a CornerCurve, and LegCurvePair::Prepare turns
// two such curves into the pair that the checks work on. The fillet checks ask for a touch
// strictly inside each line or arc leg; the chamfer checks also allow a meeting in the gap between
// a leg and the corner. The checks return kCurveOk or an error code, while the readers return an
// HRESULT.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Asks only whether the interface is supported; the holder gives the reference back on return. A
// success that yields null counts as no.
bool Answers(IUnknown* element, const IID& iid) {
  InterfaceHolder<IUnknown> answer;
  return SUCCEEDED(element->QueryInterface(iid, answer.OutVoid())) && answer.Get() != nullptr;
}

template <class Interface, class Record>
HRESULT ReadRecord(IUnknown* element, Record* record) {
  InterfaceHolder<Interface> shape;
  HRESULT result = QueryInterfaceOf(element, shape.Out());
  if (SUCCEEDED(result)) result = shape->GetCurve(record);
  return result;
}

HRESULT ReadSpline(IUnknown* element, BspCurve2d* record) {
  InterfaceHolder<IZBSplineCurve2d> shape;
  HRESULT result = QueryInterfaceOf(element, shape.Out());
  BspCurve2d* read = nullptr;
  if (SUCCEEDED(result)) result = shape->GetCurve(&read);
  if (FAILED(result)) return result;
  // The record's data moves over; only the host's record itself is freed.
  *record = *read;
  // The arrays now belong to the caller's record. Without clearing these pointers, FreeBspCurve2d
  // would free them as well and leave the record dangling.
  read->poles = nullptr;
  read->knots = nullptr;
  FreeBspCurve2d(read);
  return S_OK;
}

// [0, 2 pi) of the point seen from the centre.
double AngleAbout(Point2d center, Point2d point) {
  // atan2 answers between -pi and pi, so negative angles are shifted by a full turn: a point
  // straight below the centre gives -pi/2 and becomes 3 pi/2.
  const double angle = std::atan2(point.y - center.y, point.x - center.x);
  return angle < 0.0 ? angle + kTwoPi : angle;
}

// Where the lines cross, with the parameter on each; 4 when they are
// parallel or collinear.
int CrossLines(const Line2d& a, const Line2d& b, Point2d* point, double* onA, double* onB) {
  const int err = IntersectLines2d(&a, &b, point, onA, onB);
  // Parallel lines are reported with the same code as a corner that misses its leg, so callers
  // need not treat them apart.
  return err == kCurveParallel ? kCurveOutOfRange : err;
}

// The two records live only for this call, and their destructor frees spline arrays. The pair
// keeps the curves that Prepare stores in it, which Clear frees later.
HRESULT ReadLegPair(IUnknown* first, IUnknown* second, bool linesOnly, LegCurvePair* legs) {
  CornerCurve curves[2];
  IUnknown* elements[2] = {first, second};
  for (int i = 0; i < 2; ++i) {
    const HRESULT result = GetLegCurve(elements[i], &curves[i]);
    if (FAILED(result)) return result;
    if (linesOnly && curves[i].elementKind != kLegLine) return E_NOINTERFACE;
  }
  return legs->Prepare(curves[0].Typed(), curves[0].elementKind, curves[1].Typed(), curves[1].elementKind) == kCurveOk
             ? S_OK
             : E_FAIL;
}

template <class Corner>
HRESULT ReadCornerLegs(Corner* corner, bool linesOnly, LegCurvePair* legs) {
  if (corner == nullptr || legs == nullptr) return E_POINTER;
  InterfaceHolder<IUnknown> first;
  InterfaceHolder<IUnknown> second;
  const HRESULT result = corner->GetLegs(first.Out(), second.Out());
  if (FAILED(result)) return result;
  return ReadLegPair(first.Get(), second.Get(), linesOnly, legs);
}

}  // namespace

// Only a spline record owns separate arrays; the other records lie wholly inside geometry.
// recordType says which record is current, so it must stay in step with it.
CornerCurve::~CornerCurve() {
  if (recordType == kCurveKindBspline) FreeBspCurve2dData(&geometry.bspline);
}

HRESULT GetLegCurve(IUnknown* leg, CornerCurve* out) {
  if (leg == nullptr || out == nullptr) return E_POINTER;
  // Lets the same CornerCurve be used again: the arrays of an earlier spline are freed before the
  // record is overwritten.
  if (out->recordType == kCurveKindBspline) FreeBspCurve2dData(&out->geometry.bspline);
  out->recordType = 0;
  // The refusals come first, so a fillet or chamfer that also answers one of the curve kinds below
  // is still turned away.
  for (const IID* refused : {&IZChamfer2dKind::iid, &IZFillet2dKind::iid, &IZRectangle2dKind::iid, &IZPoint2dKind::iid}) {
    if (Answers(leg, *refused)) return E_NOINTERFACE;
  }
  HRESULT result = E_NOINTERFACE;
  // The first kind that answers wins. Circles and ellipses share the ellipse record, and arcs and
  // elliptical arcs share the arc record, so elementKind is what keeps them apart; CheckFilletLegs
  // depends on that to test circular arcs only.
  if (Answers(leg, IZArc2dKind::iid)) {
    out->elementKind = kLegArc;
    out->recordType = kCurveKindArc;
    result = ReadRecord<IZArc2d>(leg, &out->geometry.arc);
  } else if (Answers(leg, IZCircle2dKind::iid)) {
    out->elementKind = kLegCircle;
    out->recordType = kCurveKindEllipse;
    result = ReadRecord<IZCircle2d>(leg, &out->geometry.ellipse);
  } else if (Answers(leg, IZEllipticalArc2dKind::iid)) {
    out->elementKind = kLegEllipticalArc;
    out->recordType = kCurveKindArc;
    result = ReadRecord<IZEllipticalArc2d>(leg, &out->geometry.arc);
  } else if (Answers(leg, IZLine2dKind::iid)) {
    out->elementKind = kLegLine;
    out->recordType = kCurveKindLine;
    result = ReadRecord<IZLine2d>(leg, &out->geometry.line);
  } else if (Answers(leg, IZEllipse2dKind::iid)) {
    out->elementKind = kLegEllipse;
    out->recordType = kCurveKindEllipse;
    result = ReadRecord<IZEllipse2d>(leg, &out->geometry.ellipse);
  } else if (Answers(leg, IZBSplineCurve2dKind::iid)) {
    out->elementKind = kLegBspline;
    result = ReadSpline(leg, &out->geometry.bspline);
    // Set only after a successful read, or the destructor would free arrays that were never filled
    // in.
    if (SUCCEEDED(result)) out->recordType = kCurveKindBspline;
  }
  if (FAILED(result)) out->recordType = 0;
  return result;
}

int LegCurvePair::Prepare(const TypedCurve2d& first, std::uint8_t firstKind, const TypedCurve2d& second,
                          std::uint8_t secondKind) {
  Clear();
  const int err = PrepareCurvePair2d(&first, &second, &curves_[0], &curves_[1]);
  if (err != kCurveOk) {
    // After a failure the pair is left empty, so a later Clear has nothing to free and prepared()
    // must be asked before use.
    curves_[0] = curves_[1] = {nullptr, 0};
    return err;
  }
  kinds_[0] = firstKind;
  kinds_[1] = secondKind;
  return kCurveOk;
}

// Empty slots are skipped and freed ones reset to null, so calling this twice frees nothing twice.
void LegCurvePair::Clear() {
  for (TypedCurve2d& curve : curves_) {
    if (curve.curve != nullptr) FreeTypedCurve2dPointer(&curve);
    curve = {nullptr, 0};
  }
  kinds_[0] = kinds_[1] = 0;
}

HRESULT GetFilletLegCurves(IZFillet2d* fillet, LegCurvePair* legs) { return ReadCornerLegs(fillet, false, legs); }

// Chamfers accept line legs only; any other kind gives E_NOINTERFACE.
HRESULT GetChamferLegCurves(IZChamfer2d* chamfer, LegCurvePair* legs) { return ReadCornerLegs(chamfer, true, legs); }

int CheckFilletLineLeg(const Arc2d& fillet, const Line2d& line) {
  const TypedCurve2d lineCurve{const_cast<Line2d*>(&line), kCurveKindLine};
  const TypedCurve2d arcCurve{const_cast<Arc2d*>(&fillet), kCurveKindArc};
  CurveIntersection2d hits[2];
  int count = 0;
  int overlap = 0;
  int err = IntersectTypedCurves2dInto(&lineCurve, &arcCurve, 0, 2, &count, hits, &overlap);
  if (err == kCurveOutOfRange) return err;  // more than two: no tangent arc
  if (err != kCurveOk) return err;
  // A tangent arc touches the line exactly once. No hit means the arc misses the leg, and two mean
  // it cuts through.
  if (count != 1) return kCurveOutOfRange;
  double low = 0.0, high = 0.0;
  GetLine2dParameterRange(&line, &low, &high);
  // paramA belongs to the line, which is passed first. The bounds are strict: with a range of 0 to
  // 1, a touch at 0.4 passes and one at 1 does not.
  return low < hits[0].paramA && hits[0].paramA < high ? kCurveOk : kCurveOutOfRange;
}

int CheckFilletArcLeg(const Arc2d& fillet, const Arc2d& leg) {
  // The middle of the fillet stands for the side on which it lies when the classification looks
  // for the tangent point.
  Point2d middle{};
  EvaluateArc2d(&fillet, 0.5, &middle);
  int code = 0;
  Point2d tangent{};
  const int err = ClassifyArc2dSide(&fillet, &leg, middle, &code, &tangent);
  if (err != kCurveOk) return err;
  if (code == 0 || code == 2) return kCurveOutOfRange;
  Point2d center{};
  double radius = 0.0, start = 0.0, end = 0.0;
  GetCenterRadiusArc2d(&leg, &center, &radius, &start, &end);
  double touch = AngleAbout(center, tangent);
  // For direction 0 the angles are mirrored so that the sweep grows with the angle. A leg from
  // pi/2 to 0 touched at pi/4 becomes 3 pi/2 to 2 pi touched at 7 pi/4: sweep pi/2, offset pi/4,
  // accepted.
  if (GetDirectionArc2d(&leg) == 0) {
    start = kTwoPi - start;
    end = kTwoPi - end;
    touch = kTwoPi - touch;
  }
  double sweep = end - start;
  double offset = touch - start;
  // Adding a turn handles legs that pass angle 0: from 3 pi/2 to pi/2 the sweep is -pi, which
  // becomes pi. A touch right at the start has offset 0, which becomes 2 pi and is refused.
  if (sweep <= 0.0) sweep += kTwoPi;
  if (offset <= 0.0) offset += kTwoPi;
  return 0.0 < offset && offset < sweep ? kCurveOk : kCurveOutOfRange;
}

// Stops at the first leg that fails. Circles, ellipses, elliptical arcs and splines are not tested
// and count as met.
int CheckFilletLegs(const Arc2d& fillet, const LegCurvePair& legs) {
  if (!legs.prepared()) return kCurveInvalidArgument;
  for (int i = 0; i < 2; ++i) {
    const TypedCurve2d& leg = legs.curve(i);
    int err = kCurveOk;
    if (legs.kind(i) == kLegLine) {
      err = CheckFilletLineLeg(fillet, *static_cast<const Line2d*>(leg.curve));
    } else if (legs.kind(i) == kLegArc) {
      err = CheckFilletArcLeg(fillet, *static_cast<const Arc2d*>(leg.curve));
    }
    if (err != kCurveOk) return err;
  }
  return kCurveOk;
}

int CheckChamferLegs(const Line2d& chamfer, const Line2d& first, const Line2d& second) {
  Point2d corner{};
  double cornerOnFirst = 0.0, cornerOnSecond = 0.0;
  int err = CrossLines(first, second, &corner, &cornerOnFirst, &cornerOnSecond);
  if (err != kCurveOk) return err;
  Point2d ends[2]{};
  GetLine2dEndPoints(&chamfer, &ends[0], &ends[1]);
  // A chamfer that ends in the corner itself cuts nothing off.
  if (IsEqualPoint2d(corner, ends[0]) || IsEqualPoint2d(corner, ends[1])) return kCurveOutOfRange;
  const Line2d* legs[2] = {&first, &second};
  const double cornerOn[2] = {cornerOnFirst, cornerOnSecond};
  for (int i = 0; i < 2; ++i) {
    Point2d meeting{};
    double u = 0.0, onChamfer = 0.0;
    err = CrossLines(*legs[i], chamfer, &meeting, &u, &onChamfer);
    if (err != kCurveOk) return err;
    double low = 0.0, high = 0.0;
    GetLine2dParameterRange(legs[i], &low, &high);
    const double c = cornerOn[i];
    // A leg cut at the chamfer ends where the chamfer meets it.
    Point2d legEnds[2]{};
    GetLine2dEndPoints(legs[i], &legEnds[0], &legEnds[1]);
    const bool onLeg = (low < u && u < high) || IsEqualPoint2d(meeting, legEnds[0]) || IsEqualPoint2d(meeting, legEnds[1]);
    // A leg may stop short of the corner, and the chamfer may then meet its extension on the way
    // there. With a leg from 0 to 1 and the corner at 1.5, a meeting at 1.2 passes, while 1.7 lies
    // beyond the corner and fails.
    const bool beforeLeg = c < u && u < low;
    const bool afterLeg = high < u && u < c;
    if (!onLeg && !beforeLeg && !afterLeg) return kCurveOutOfRange;
  }
  return kCurveOk;
}

int CheckChamferLengths(const Line2d& chamfer, const LegCurvePair& legs) {
  if (!legs.prepared()) return kCurveInvalidArgument;
  // Checked before the casts below, which hold only for lines. Pairs with another kind of leg pass
  // untested.
  if (legs.kind(0) != kLegLine || legs.kind(1) != kLegLine) return kCurveOk;
  const auto* first = static_cast<const Line2d*>(legs.curve(0).curve);
  const auto* second = static_cast<const Line2d*>(legs.curve(1).curve);
  const double tolerance = GetDistanceTolerance();
  for (const Line2d* line : {&chamfer, first, second}) {
    // Lengths are tested before the crossings, since a line of almost no length has no dependable
    // direction to intersect.
    if (GetLengthLine2d(line) < tolerance) return kCurveOutOfRange;
  }
  return CheckChamferLegs(chamfer, *first, *second);
}
