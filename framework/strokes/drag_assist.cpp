// The drag-direction assist: which element the new one starts on, the
// tangent line there, the direction chosen from the drag, and the engine
// relations and the real relationship that carry the choice.
#include "framework/strokes/drag_assist.h"

#include <cmath>
#include <numbers>

#include "framework/document/document_helpers.h"
#include "framework/inference/zsm_helper2d.h"
#include "framework/strokes/relation_flag.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/iz_key_point.h"
#include "host/elements/iz_key_points.h"

namespace {

// These index the kinds' table, for the preference flags and the class id of the real
// relationship; the relations registered with the engine use separate codes, kRelationTangent and
// kRelationPerpendicular.
constexpr RelationKind kTangentKind = 14;
constexpr RelationKind kPerpendicularKind = 11;

constexpr LONG kConnectionTypeCode = 2;
constexpr LONG kPointOnTypeCode = 3;

// Bounds of the perpendicular sectors are included; the angle is computed,
// so a drag at exactly 45 degrees may come out a hair below.
constexpr double kAngleSlack = 1e-9;

// An ellipse record over an elliptical arc's full curve.
Ellipse2d FullEllipseOf(const Arc2d& arc) {
  // Only the arc's end limits are dropped; centre, axis, radii and sense carry over.
  return Ellipse2d{arc.center, arc.majorAxis, arc.majorRadius, arc.minorRadius, arc.sense};
}

// The anchor type of a curve record, false for a curve that cannot be continued.
bool AnchorTypeOf(const TypedCurve2d& curve, SkDragAssist::AnchorType* type) {
  // Only the low byte of kind selects the curve type, so higher bits do not affect the choice.
  switch (curve.kind & 0xFF) {
    case kCurveKindLine:
      *type = SkDragAssist::kAnchorLine;
      return true;
    // A circular arc is classed here too: radii are compared only for full ellipses, so the circle
    // enables do not govern arcs.
    case kCurveKindArc:
      *type = SkDragAssist::kAnchorEllipticalArc;
      return true;
    case kCurveKindEllipse: {
      // The radii are compared exactly; the slightest difference makes the curve an ellipse, with
      // that type's enables.
      const auto* ellipse = static_cast<const Ellipse2d*>(curve.curve);
      *type = ellipse->minorRadius == ellipse->majorRadius ? SkDragAssist::kAnchorCircle : SkDragAssist::kAnchorEllipse;
      return true;
    }
    case kCurveKindBspline:
      *type = SkDragAssist::kAnchorBspline;
      return true;
    default:
      return false;
  }
}

// Whether the element's key point lies on its own curve (a line's end does,
// a circle's centre does not).
bool KeyPointLiesOnCurve(IUnknown* element, LONG keyPoint) {
  auto points = host::QueryPtr<IZKeyPoints>(element);
  Point3d at{};
  LONG type = kKeyPointNone;
  if (!points || FAILED(points->GetKeyPoint(keyPoint, &at, nullptr, nullptr, &type)) || type == kKeyPointNone) {
    return false;
  }
  const Point2d point{at.x, at.y};
  Point2d nearest{point.x + 1.0, point.y};  // stays off the point when the element has no curve
  if (FAILED(GetNearestPointOnElement(element, &point, &nearest))) return false;
  return IsEqualPoint2d(point, nearest);
}

}  // namespace

SkDragAssist::SkDragAssist() {
  // The preferences are read once, here; a change made later does not reach an assist that already
  // exists.
  SkRelationPrefs prefs;
  inferTangent_ = InferFlagOf(prefs, kTangentKind);
  inferPerpendicular_ = InferFlagOf(prefs, kPerpendicularKind);
  rememberPerpendicular_ = RememberFlagOf(prefs, kPerpendicularKind);
  rememberTangent_ = RememberFlagOf(prefs, kTangentKind);
}

// Returns to the state before a start point. The enables survive, since they are the owning
// command's settings and not part of one placement.
void SkDragAssist::Reset() {
  engaged_ = false;
  relationsRegistered_ = false;
  // SetStartPoint only ever lowers this flag, so it has to be raised again here for the next
  // anchor.
  perpendicularAllowed_ = true;
  direction_ = kUndecided;
  ReleaseAnchor();
}

void SkDragAssist::ReleaseAnchor() {
  anchor_.Reset();
  anchorKeyPoint_ = -1;
}

void SkDragAssist::SetEngageEnable(LONG typeCode, bool on) {
  if (typeCode == kConnectionTypeCode) engageOnConnection_ = on;
  if (typeCode == kPointOnTypeCode) engageOnPointOn_ = on;
}

bool SkDragAssist::EngagesOn(LONG typeCode) const {
  return (typeCode == kPointOnTypeCode && engageOnPointOn_) || (typeCode == kConnectionTypeCode && engageOnConnection_);
}

// Apart from a null collector, whatever keeps the assist from engaging still answers S_OK:
// placement goes on without it, and engaged_ stays false from the Reset.
HRESULT SkDragAssist::Begin(ConstraintCollector* collector, const Point2d& start) {
  Reset();
  if (collector == nullptr) return E_POINTER;
  LONG typeCode = ConstraintCollector::kNoRelationship;
  if (FAILED(collector->GetTypeCodes(&typeCode, nullptr)) || !EngagesOn(typeCode)) return S_OK;
  RelationOperand operands[2]{};
  int count = 0;
  if (FAILED(collector->GetOperands(0, 2, operands, &count))) return S_OK;
  // The operand of the element being placed is still open; the other one
  // is the element the start lies on.
  host::ComPtr<IUnknown> element;
  LONG keyPoint = -1;
  for (int i = 0; i < count; ++i) {
    if (operands[i].element != nullptr && !element) {
      // Adopt takes over the reference that came with the operand. Only the first element found is
      // kept, so a second one must be released in the other branch or it would leak.
      element = host::ComPtr<IUnknown>::Adopt(operands[i].element);
      keyPoint = operands[i].keyPoint;
    } else if (operands[i].element != nullptr) {
      operands[i].element->Release();
    }
  }
  if (!element) return S_OK;
  // A connection may be to a key point off the curve, such as a circle's centre, where there is no
  // tangent to continue. A point-on relationship needs no such test.
  if (typeCode == kConnectionTypeCode && !KeyPointLiesOnCurve(element.Get(), keyPoint)) return S_OK;
  anchor_ = std::move(element);
  anchorKeyPoint_ = keyPoint;
  if (FAILED(SetStartPoint(start))) {
    ReleaseAnchor();
    return S_OK;
  }
  engaged_ = true;
  return S_OK;
}

HRESULT SkDragAssist::SetStartPoint(const Point2d& start) {
  start_ = start;
  auto keyPoint = host::QueryPtr<IZKeyPoint>(anchor_.Get());
  LONG count = 0;
  TypedCurve2d* curves = nullptr;
  if (!keyPoint || FAILED(keyPoint->GetTypedCurves(&count, &curves, 1, 0))) return E_FAIL;
  HRESULT result = E_FAIL;
  AnchorType type{};
  // The count is tested first, so curves[0] is read only when there is exactly one curve. An
  // element that yields several cannot be an anchor.
  if (count == 1 && AnchorTypeOf(curves[0], &type) && tangentEnables_[type]) {
    TypedCurve2d curve = curves[0];
    Ellipse2d fullEllipse{};
    if (type == kAnchorEllipticalArc) {
      // The full ellipse replaces the arc for the parameter and tangent lookups, so the arc's ends
      // do not limit them. The record is a local that curve points to, so it must live until both
      // lookups are done.
      fullEllipse = FullEllipseOf(*static_cast<const Arc2d*>(curves[0].curve));
      curve = TypedCurve2d{&fullEllipse, kCurveKindEllipse};
    }
    double parameter = 0;
    Vector2d tangent{};
    if (type == kAnchorLine) {
      Point2d lineStart{};
      Point2d lineEnd{};
      GetLine2dEndPoints(static_cast<const Line2d*>(curve.curve), &lineStart, &lineEnd);
      anchorPoint_ = start;
      // The direction point is the line's far end, so that the vector from it to the anchor point
      // leads out of the line. For a line from (0,0) to (10,0) started at key point 1, it is
      // (0,0).
      directionPoint_ = anchorKeyPoint_ == 0 ? lineEnd : lineStart;
      result = S_OK;
    } else if (GetParameterOnTypedCurve2d(&curve, start, &parameter) == 0 &&
               GetTangentOnTypedCurve2d(&curve, parameter, &tangent) == 0) {
      anchorPoint_ = start;
      // Which way the tangent runs does not matter: reversing it shifts the angle by 180 degrees,
      // and DirectionTowards has the same sectors on both sides.
      directionPoint_ = start + tangent;
      result = S_OK;
    }
    if (SUCCEEDED(result) && !perpendicularEnables_[type]) perpendicularAllowed_ = false;
  }
  // The curve records are read up to this point, so they are freed only now, on success and
  // failure alike.
  FreeCurveArray(static_cast<int>(count), curves);
  return result;
}

// Measures the drag's angle from the tangent line, 0 to 360 degrees. With anchor point (10,0) and
// direction point (0,0), a cursor at (14,3) gives atan2(30, 40), about 37 degrees, hence tangent;
// one at (10,-5) gives -90, wrapped to 270, hence perpendicular.
SkDragAssist::Direction SkDragAssist::DirectionTowards(Point2d cursor) const {
  const Vector2d along = anchorPoint_ - directionPoint_;
  const Vector2d towards = cursor - anchorPoint_;
  double degrees = std::atan2(along.x * towards.y - along.y * towards.x, along.x * towards.x + along.y * towards.y) *
                   180.0 / std::numbers::pi;
  if (degrees < 0) degrees += 360.0;
  auto within = [degrees](double low, double high) {
    return degrees >= low - kAngleSlack && degrees <= high + kAngleSlack;
  };
  // Where perpendicular is not allowed, these sectors give no relation at all instead of falling
  // back to tangent.
  if (within(45.0, 135.0) || within(225.0, 315.0)) return perpendicularAllowed_ ? kPerpendicular : kNoRelation;
  return kTangent;
}

HRESULT SkDragAssist::RemoveEngineRelations(ZSMHelper2d* helper) {
  HRESULT result = helper->RemoveRelation(&continuationRelation_);
  if (SUCCEEDED(result)) result = helper->RemoveRelation(&anchorRelation_);
  relationsRegistered_ = false;
  return result;
}

HRESULT SkDragAssist::OnMouseMove(ZSMHelper2d* helper, double cursorX, double cursorY, IUnknown* element,
                                  double tolerance) {
  if (!engaged_) return S_OK;
  if (helper == nullptr) return E_POINTER;
  const Point2d cursor{cursorX, cursorY};
  if (GetDistancePoint2d(cursor, start_) < tolerance) {
    // Back at the start: the next move away decides anew.
    HRESULT result = relationsRegistered_ ? RemoveEngineRelations(helper) : S_OK;
    direction_ = kUndecided;
    return result;
  }
  if (relationsRegistered_) return S_OK;
  // Decided once, on the first move beyond the tolerance, and then kept even if the cursor swings
  // into another sector. This happens without an element too; the relations are then added on a
  // later move that brings one.
  if (direction_ == kUndecided) direction_ = DirectionTowards(cursor);
  return element != nullptr ? AddEngineRelations(helper, element) : S_OK;
}

HRESULT SkDragAssist::AddEngineRelations(ZSMHelper2d* helper, IUnknown* element) {
  if (!engaged_) return S_OK;
  if (helper == nullptr || element == nullptr) return E_POINTER;
  LONG kind = 0;
  if (direction_ == kTangent) kind = kRelationTangent;
  if (direction_ == kPerpendicular) kind = kRelationPerpendicular;
  // Undecided and kNoRelation leave kind at 0, and nothing is registered.
  if (kind == 0) return S_OK;
  HRESULT result = helper->AddRelationBetween(kind, element, -1, anchor_.Get(), -1, &continuationRelation_);
  // The second relation fixes the anchor, so that holding the first one adjusts the new element
  // and not the existing one.
  if (SUCCEEDED(result)) result = helper->AddRelationOn(kRelationFix, anchor_.Get(), -1, &anchorRelation_);
  if (SUCCEEDED(result)) relationsRegistered_ = true;
  return result;
}

HRESULT SkDragAssist::CreateRelationship(IUnknown* view, ZSMHelper2d* helper, IUnknown** relationship) {
  if (relationship == nullptr) return E_POINTER;
  *relationship = nullptr;
  // The relations registered while dragging are the source of the real one, so this must be called
  // before Reset clears the flag.
  if (!relationsRegistered_ || helper == nullptr || helper->engine() == nullptr) return S_OK;
  RelationKind kind = -1;
  // The preferences count only here: with either flag off, the drag is still guided but no
  // relationship remains afterwards.
  if (direction_ == kTangent && inferTangent_ != 0 && rememberTangent_ != 0) kind = kTangentKind;
  if (direction_ == kPerpendicular && inferPerpendicular_ != 0 && rememberPerpendicular_ != 0) {
    kind = kPerpendicularKind;
  }
  if (kind < 0) return S_OK;
  return helper->engine()->CreateRelationship(continuationRelation_, anchorRelation_, view,
                                              RelationKindOf(kind)->classId, relationship);
}

// The points are meaningful only while engaged; Reset does not clear them.
void SkDragAssist::GetTangentLine(Point2d* anchorPoint, Point2d* directionPoint) const {
  if (anchorPoint != nullptr) *anchorPoint = anchorPoint_;
  if (directionPoint != nullptr) *directionPoint = directionPoint_;
}

HRESULT SkDragAssist::GetAnchorElement(IUnknown** element) const {
  // The caller gets a reference of its own and must release it.
  if (element != nullptr) *element = host::ComPtr<IUnknown>::Share(anchor_.Get()).Detach();
  return S_OK;
}
