// Geometry, refits and file form of the chamfer element.
#include "host/elements/chamfer_element.h"

#include <algorithm>
#include <cmath>

#include "host/curves2d/line2d.h"
#include "host/elements/conic_geometry.h"
#include "host/elements/geometry_json.h"
#include "host/elements/iz_key_points.h"
#include "host/vecmath/tolerance.h"

namespace host {
namespace {

// Keeps a chamfer as two end points, a corner, the angle and setbacks, a point in the corner's
// quadrant and its two legs. New values go through Refit and Fit, which computes the fit, trims
// the legs, stores them and then calls Take. FollowLegs runs the other way: the legs have changed,
// so it fits again from the stored setbacks and leaves the legs untrimmed. Take sets ends, corner,
// values and quadrant point together, so that they describe the same fit.
enum ChamferKeyPoint { kStart = 0, kEnd = 1, kMiddle = 2 };

// A point inside the corner's quadrant whatever the corner's angle: on the
// bisector of the two setbacks, nearer the corner than either end.
Point2d InsideCorner(const ChamferFit& fit) {
  // Both setbacks must be above zero, as they divide below. With the corner at (0, 0) and ends at
  // (4, 0) and (0, 2), reach is 1 and the point is (1, 1).
  const double reach = 0.5 * std::min(fit.values.first, fit.values.second);
  const Vector2d alongFirst = (1.0 / fit.values.first) * (fit.ends[0] - fit.corner);
  const Vector2d alongSecond = (1.0 / fit.values.second) * (fit.ends[1] - fit.corner);
  return fit.corner + reach * (alongFirst + alongSecond);
}

}  // namespace

std::vector<OwnedCurve> ChamferElement::Curves() const {
  Line2d line{};
  std::vector<OwnedCurve> curves;
  // If no line can be made from the ends, the list stays empty.
  if (CreateLine2dFromPoints(&line, ends_[0], ends_[1]) == 0) curves.push_back(MakeFlatCurve(line, kCurveKindLine));
  return curves;
}

std::vector<KeyPoint> ChamferElement::KeyPoints() const {
  const double length = GetDistancePoint2d(ends_[0], ends_[1]);
  // The last number of each point is its distance along the line from the first end.
  return {
      {ends_[0], kKeyPointOrdinary, 0.0},
      {ends_[1], kKeyPointOrdinary, length},
      {InterpolatePoint2d(ends_[0], ends_[1], 0.5), kKeyPointHidden, length / 2},
  };
}

// The points follow the legs, so a valid index is refused with a code different from that of an
// invalid one.
HRESULT ChamferElement::MoveKeyPoint(int index, Point2d) {
  if (index < kStart || index > kMiddle) return E_INVALIDARG;
  return ZE_KEYPOINT_REFUSED;
}

void ChamferElement::ApplyTransform(const Matrix2d& matrix) {
  for (Point2d& end : ends_) end = TransformPoint2d(matrix, end);
  corner_ = TransformPoint2d(matrix, corner_);
  pick_ = TransformPoint2d(matrix, pick_);
  // Setbacks are lengths and change with scale, so they are measured again from the mapped points.
  // This must follow the mapping of both corner and ends.
  values_.first = GetDistancePoint2d(corner_, ends_[0]);
  values_.second = GetDistancePoint2d(corner_, ends_[1]);
}

nlohmann::json ChamferElement::SaveGeometry() const {
  return {{"start", PointToJson(ends_[0])},     {"end", PointToJson(ends_[1])},
          {"corner", PointToJson(corner_)},     {"angle", values_.angle},
          {"firstSetback", values_.first},      {"secondSetback", values_.second},
          {"quadrant", PointToJson(pick_)},     {"legs", legs_.Save()}};
}

bool ChamferElement::LoadGeometry(const nlohmann::json& geometry, std::string* error) {
  Point2d ends[2]{};
  Point2d corner{};
  Point2d pick{};
  ChamferValues values{};
  if (!PointFromJson(geometry, "start", &ends[0], error) || !PointFromJson(geometry, "end", &ends[1], error) ||
      !PointFromJson(geometry, "corner", &corner, error) || !NumberFromJson(geometry, "angle", &values.angle, error) ||
      !RadiusFromJson(geometry, "firstSetback", &values.first, error) ||
      !RadiusFromJson(geometry, "secondSetback", &values.second, error) ||
      !PointFromJson(geometry, "quadrant", &pick, error)) {
    return false;
  }
  // Coinciding ends would leave the chamfer no direction.
  if (IsEqualPoint2d(ends[0], ends[1])) {
    *error = "a chamfer's ends must be apart";
    return false;
  }
  // The legs are the last step that can fail; ends, corner and values are assigned only once
  // everything has been read.
  if (!legs_.Load(geometry, error)) return false;
  std::copy(std::begin(ends), std::end(ends), std::begin(ends_));
  corner_ = corner;
  pick_ = pick;
  values_ = values;
  return true;
}

HRESULT ChamferElement::GetAngle(double* a) { return GiveValue(values_.angle, a); }

HRESULT ChamferElement::GetFirstSetback(double* b) { return GiveValue(values_.first, b); }

HRESULT ChamferElement::GetSecondSetback(double* c) { return GiveValue(values_.second, c); }

HRESULT ChamferElement::GetCorner(double* x, double* y) { return GivePoint2d(corner_, x, y); }

HRESULT ChamferElement::GetEndPoints(double* x1, double* y1, double* x2, double* y2) {
  if (const HRESULT result = GivePoint2d(ends_[0], x1, y1); FAILED(result)) return result;
  return GivePoint2d(ends_[1], x2, y2);
}

HRESULT ChamferElement::GetLegs(IUnknown** first, IUnknown** second) {
  return legs_.Give(first, second, *this);
}

HRESULT ChamferElement::GetLine(Line2d* line) {
  if (line == nullptr) return E_POINTER;
  return CreateLine2dFromPoints(line, ends_[0], ends_[1]) == 0 ? S_OK : E_FAIL;
}

HRESULT ChamferElement::SetLine(const Line2d* line) {
  if (line == nullptr) return E_POINTER;
  // The direction must have unit length, so that the difference of the parameters is the line's
  // length and can be held against the distance tolerance.
  if (!IsFinitePoint2d(line->origin) || !std::isfinite(line->startParam) || !std::isfinite(line->endParam) ||
      std::fabs(std::hypot(line->direction.x, line->direction.y) - 1.0) > GetZeroTolerance() ||
      std::fabs(line->endParam - line->startParam) < GetDistanceTolerance()) {
    return E_INVALIDARG;
  }
  EvaluateLine2d(line, line->startParam, &ends_[0]);
  EvaluateLine2d(line, line->endParam, &ends_[1]);
  return S_OK;
}

// The first setback scales with the line's distance from the corner, as
// parallel lines across two straight legs cut them in proportion.
HRESULT ChamferElement::RefitThroughPoint(double x, double y, double a) {
  const Point2d through{x, y};
  if (!IsFinitePoint2d(through) || !std::isfinite(a)) return E_INVALIDARG;
  const Vector2d along = ends_[1] - ends_[0];
  // Both cross products share the factor along, so their ratio is the ratio of distances from the
  // corner. With the corner at (0, 0), ends (4, 0) and (0, 2) and the point (3, 0), it is 6 / 8
  // and the first setback goes from 4 to 3.
  const double now = CrossVector2d(along, ends_[0] - corner_);
  const double wanted = CrossVector2d(along, through - corner_);
  // The first test guards the division when the ends are in line with the corner. A ratio of zero
  // or less means the point is level with the corner or beyond it, where no chamfer of this
  // quadrant can pass.
  if (std::fabs(now) < 1e-300 || wanted / now <= 0.0) return S_FALSE;
  return Refit(pick_, ChamferGiven::kAngleFirst, {a, values_.first * (wanted / now), values_.second});
}

HRESULT ChamferElement::Refit(Point2d pick, ChamferGiven given, ChamferValues values) {
  IUnknown* first = legs_.Get(0, *this);
  IUnknown* second = legs_.Get(1, *this);
  if (first == nullptr || second == nullptr) return E_FAIL;  // a leg has left the document
  return Fit(first, second, pick, given, values);
}

HRESULT ChamferElement::Fit(IUnknown* first, IUnknown* second, Point2d pick, ChamferGiven given,
                            ChamferValues values) {
  if (!IsFinitePoint2d(pick) || !std::isfinite(values.angle) || !std::isfinite(values.first) ||
      !std::isfinite(values.second)) {
    return E_INVALIDARG;
  }
  ChamferFit fit{};
  // S_FALSE also returns here, since only S_OK comes with a filled fit; the legs and the element
  // are then untouched.
  if (const HRESULT result = FitChamfer(first, second, HintsFromPick(pick), given, values, &fit); result != S_OK) {
    return result;
  }
  for (const LegTrim& trim : fit.trims) {
    if (const HRESULT result = ApplyLegTrim(trim); FAILED(result)) return result;
  }
  // The legs are recorded only after both trims have gone through.
  legs_.Set(first, second);
  Take(fit);
  return S_OK;
}

// Keeps both setbacks and lets the angle come out of the new fit. On any result but S_OK the
// chamfer stays as it last was.
HRESULT ChamferElement::FollowLegs() {
  IUnknown* legs[2] = {legs_.Get(0, *this), legs_.Get(1, *this)};
  if (legs[0] == nullptr || legs[1] == nullptr) return S_FALSE;
  // A moved leg may pass over any point held in the corner; the far end it
  // kept still tells which way from the new corner the chamfer lies.
  ChamferHints hints{corner_, {pick_, pick_}};
  for (int i = 0; i < 2; ++i) {
    const OwnedCurve curve = LegCurve(legs[i]);
    Point2d start{};
    Point2d end{};
    // A leg without end points, or without a curve, keeps pick_ as its side hint.
    if (curve.get().curve == nullptr || !LegEndPoints(curve.get(), &start, &end)) continue;
    // Takes the leg's end farther from the old chamfer end. For a leg from (2, 0) to (10, 0) with
    // the chamfer ending at (2, 0), that is (10, 0).
    hints.side[i] = GetDistancePoint2d(start, ends_[i]) > GetDistancePoint2d(end, ends_[i]) ? start : end;
  }
  ChamferFit fit{};
  const HRESULT result = FitChamfer(legs[0], legs[1], hints, ChamferGiven::kFirstSecond, values_, &fit);
  if (result == S_OK) Take(fit);
  return result;
}

void ChamferElement::Take(const ChamferFit& fit) {
  std::copy(std::begin(fit.ends), std::end(fit.ends), std::begin(ends_));
  corner_ = fit.corner;
  values_ = fit.values;
  // Worked out afresh so that a later refit that passes pick_, such as SetAngle, stays in the same
  // quadrant.
  pick_ = InsideCorner(fit);
}

}  // namespace host
