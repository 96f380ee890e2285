// The arc handle object: hits on the selected arcs, the bulge, slide and
// stretch drags with the virtual key points they move, and the construction
// lines shown with the handles.
#include "editing/arc_hso.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "framework/locate/view_conversions.h"
#include "framework/place/place_geometry.h"
#include "host/curves2d/curve_project.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/solve/relation_type_codes.h"
#include "host/vecmath/transform2d.h"

// Turns the drag of an arc handle into a new arc shape. BeginDrag keeps the arc as it was at the
// grab and prepares a radial guide for the mid point or a tangent reference for an end. Each step
// stores the pointer in dynamicPoint_, lets an end pick slide or stretch, and hands the point to
// the inference under an id. When that id is a drag mode, this object is the arc's point source,
// and SetDynamicPoint rebuilds the arc from the point it is given. The drop repeats the step
// without deciding the mode again, then commits.
IMPLEMENT_DYNCREATE(HdlSvcObjectArc2D, DragHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectArc2D, RUNTIME_CLASS(HdlSvcObjectArc2D)};

// BeginDrag accepts a grab by the range kCentre to kMiddle, so these four must stay contiguous
// with the centre lowest and the middle highest.
constexpr LONG kCentre = 0;
constexpr LONG kStart = 1;
constexpr LONG kEnd = 2;
constexpr LONG kMiddle = 3;
constexpr int kGuideColourKind = 1;
constexpr int kZoneColourKind = 0;

bool IsEnd(LONG keyPoint) { return keyPoint == kStart || keyPoint == kEnd; }

// The curve functions report 0 for success and an error number otherwise; the number itself is
// lost here.
HRESULT CurveResult(int error) { return error == 0 ? S_OK : E_FAIL; }

// Within 30 degrees of the tangent line the end slides; else it stretches.
bool LeavesAlongTangent(double degrees) {
  // The limits themselves stretch: 20, 180 and 340 degrees slide, while 30, 90 and 330 stretch.
  // Both directions of the tangent count, so the end can slide to lengthen or to shorten the arc.
  return degrees < 30.0 || (degrees > 150.0 && degrees < 210.0) || degrees > 330.0;
}

}  // namespace

HdlSvcObjectArc2D::HdlSvcObjectArc2D() = default;

HRESULT HdlSvcObjectArc2D::ResetDrag() {
  const HRESULT result = DragHSO::ResetDrag();
  // Cleared even when the base reset fails, so no mode or zone state of this drag reaches the next
  // one.
  arcDragMode_ = kArcDragPlain;
  zoneFlag_ = 0;
  return result;
}

void HdlSvcObjectArc2D::ForgetHeld() {
  // The arc holds this object uncounted: it must not ask a released one.
  if (answersVirtualPoints_) {
    // Needs grabbedElement_ still set, so this must run before the base lets go of the element.
    // Clearing the flag makes the next drag register this object again.
    if (const auto keyPoints = host::QueryPtr<IZKeyPoints>(grabbedElement_.Get())) {
      keyPoints->SetDynamicPointSource(nullptr);
    }
    answersVirtualPoints_ = false;
  }
  arc_.Reset();
}

// Hits.

HRESULT HdlSvcObjectArc2D::HitTest(LONG x, LONG y, HandleHit* out) {
  const BodyHitQuery query{&IZArcGeometry2d::iid, EqualBodies::kFirstWins, kWholeElement};
  return HitHandleOrBody(*this, handleView_.Get(), query, x, y, DistanceToCurveOf<IZArc2d, Arc2d>(kCurveKindArc), out);
}

// Begin drag.

HRESULT HdlSvcObjectArc2D::SetUpEndDrag() {
  // The middle and the direction are taken from the arc before any step changes it;
  // SetDynamicPoint rebuilds from them each time.
  EvaluateArc2d(&initialCurve_, 0.5, &initialMiddle_);
  Point2d start{};
  Point2d end{};
  GetArc2dEndPoints(&initialCurve_, &start, &end);
  initialSense_ = GetDirectionArc2d(&initialCurve_);
  grabbedEnd_ = grabbedKeyPoint_ == kStart ? start : end;
  otherEnd_ = grabbedKeyPoint_ == kStart ? end : start;
  double ratio = 0.0;
  HRESULT result = CurveResult(ProjectPointOnArc2d(&initialCurve_, grabbedEnd_, &ratio));
  const TypedCurve2d curve{&initialCurve_, kCurveKindArc};
  Vector2d tangent{};
  if (SUCCEEDED(result)) result = CurveResult(GetTangentOnTypedCurve2d(&curve, ratio, &tangent));
  int error = 0;
  const UnitVector2d along = CreateUnitVector2d(tangent, &error);
  if (SUCCEEDED(result)) result = CurveResult(error);
  Line2d reference{};
  // The line runs from parameter 0 to 1 along a unit vector, so its end point lies one unit from
  // the grabbed end on the tangent. That point is the zero direction for the angle in
  // DecideEndDrag.
  if (SUCCEEDED(result)) result = CurveResult(CreateLine2dFromPointDirection(&reference, grabbedEnd_, along, 0.0, 1.0));
  if (FAILED(result)) return result;
  GetLine2dEndPoint(&reference, &tangentReference_);
  // This drag's pointer decides: it starts on the grabbed end, inside the zone.
  dynamicPoint_ = grabbedEnd_;
  // The dynamic point equals the grabbed end here, so this call opens the zone but finds no
  // direction, and the mode stays plain until the pointer moves.
  return DecideEndDrag();
}

HRESULT HdlSvcObjectArc2D::SetUpBulgeDrag(IUnknown* element) {
  Point2d centre{};
  HRESULT result = arc_->GetArcCenter(&centre.x, &centre.y);
  if (SUCCEEDED(result)) result = arc_->GetCurve(&initialCurve_);
  if (FAILED(result)) return result;
  arcDragMode_ = kArcDragBulge;
  LONG fixedId = 0;
  // Both ends are fixed for the inference, so only the curvature is left to change while the mid
  // point moves.
  result = helper_.AddRelationOn(kRelationFix, element, kEnd, &fixedId);
  if (SUCCEEDED(result)) result = helper_.AddRelationOn(kRelationFix, element, kStart, &fixedId);
  if (FAILED(result)) return result;
  Point2d middle{};
  GetPointOnArc2dAtRatio(&initialCurve_, 0.5, &middle);
  return CurveResult(CreateLine2dFromPoints(&radialGuide_, centre, middle));
}

HRESULT HdlSvcObjectArc2D::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  const HRESULT started = StartDrag(*grab, flags, x, y, OtherGrabs::kNone);
  // Covers a refused start, a grab while the handles are not shown, and a key point this class
  // does not drag; the base's answer is passed on unchanged.
  if (started != S_OK || mode_ != kHandlesShown || grab->keyPoint < kCentre || grab->keyPoint > kMiddle) {
    return started;
  }
  HoldGrabbed(grab->element);
  arc_ = host::QueryPtr<IZArc2d>(grabbedElement_.Get());
  if (!arc_) return E_NOINTERFACE;
  HRESULT result = arc_->GetCurve(&initialCurve_);
  if (SUCCEEDED(result)) result = helper_.SetDynamicElement(grabbedElement_.Get());
  if (FAILED(result)) return result;
  grabbedKeyPoint_ = grab->keyPoint;
  arcDragMode_ = kArcDragPlain;
  if (IsEnd(grab->keyPoint)) return SetUpEndDrag();
  if (grab->keyPoint == kMiddle) return SetUpBulgeDrag(grabbedElement_.Get());
  // A centre drag needs no set-up: it stays in plain mode and moves the arc's real key point 0.
  return S_OK;
}

// Drag steps.

HRESULT HdlSvcObjectArc2D::DecideEndDrag() {
  // Inside the zone the mode is decided anew at each step. The first step outside decides once
  // more and then clears the flag, so the mode holds until the pointer returns. With a zone of 5,
  // a pointer 3 away at 20 degrees slides, 4 away at 90 degrees stretches, and 9 away at 80
  // degrees fixes stretch for the later steps outside.
  const bool within = ArePointsWithinDistance2d(dynamicPoint_.x, dynamicPoint_.y, grabbedEnd_.x, grabbedEnd_.y,
                                                intentZoneWorld_) != 0;
  if (within) zoneFlag_ = 1;
  if (zoneFlag_ == 0) return S_OK;
  double degrees = 0.0;
  const HRESULT turn = ComputeTurn2d(tangentReference_, grabbedEnd_, dynamicPoint_, nullptr, nullptr, &degrees, nullptr);
  // On the end itself the pointer shows no direction yet.
  if (SUCCEEDED(turn)) arcDragMode_ = LeavesAlongTangent(degrees) ? kArcDragSlide : kArcDragStretch;
  if (!within) zoneFlag_ = 0;
  return turn == E_INVALIDARG ? S_OK : turn;
}

HRESULT HdlSvcObjectArc2D::ProjectOnGuide(Point2d* world, ViewPoint* view) {
  // With a guide from (0,0) to (0,2), a pointer at (1,1) becomes (0,1). The view point is
  // converted as well, so that the locate that follows looks at the foot and not at the pointer.
  double along = 0.0;
  ProjectPointOnLine2d(&radialGuide_, *world, &along);
  EvaluateLine2d(&radialGuide_, along, world);
  return ConvertWorldToViewQI(handleView_.Get(), world, view);
}

HRESULT HdlSvcObjectArc2D::DriveInference(Point2d* world) {
  // A centre drag, or an end whose direction is not known yet, moves the real key point. Otherwise
  // the id is the drag mode, which is what GetDynamicPoint and SetDynamicPoint check their index
  // against.
  LONG id = grabbedKeyPoint_;
  if (grabbedKeyPoint_ == kMiddle || arcDragMode_ == kArcDragStretch || arcDragMode_ == kArcDragSlide) {
    if (!answersVirtualPoints_) {
      const auto keyPoints = host::QueryPtr<IZKeyPoints>(grabbedElement_.Get());
      if (!keyPoints) return E_NOINTERFACE;
      const HRESULT result = keyPoints->SetDynamicPointSource(DynamicPointInterface());
      if (FAILED(result)) return result;
      // Set only after the registration succeeds, so a failed one is tried again at the next step
      // and ForgetHeld removes just what was installed.
      answersVirtualPoints_ = true;
    }
    id = arcDragMode_;
  }
  const HRESULT result = helper_.UpdateAtPoint(handleView_.Get(), handleDocument_, world, &collector_, id);
  if (FAILED(result)) return result;
  return helper_.DrawRelationshipGraphics(handleView_.Get());
}

HRESULT HdlSvcObjectArc2D::PlaceDynamicPoint(Point2d* world, ViewPoint* pointer, LONG deferred) {
  HRESULT result = grabbedKeyPoint_ == kMiddle ? ProjectOnGuide(world, pointer) : S_OK;
  if (FAILED(result)) return result;
  dynamicPoint_ = *world;
  return helper_.LocateAt(handleView_.Get(), pointer->x, pointer->y, deferred);
}

HRESULT HdlSvcObjectArc2D::DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) {
  // Returns before the base step, so a repeated mouse message runs neither the locate nor the
  // inference again.
  if (x == lastViewPoint_.x && y == lastViewPoint_.y) return S_FALSE;
  return DragHSO::DragStep(grab, flags, reserved, x, y);
}

HRESULT HdlSvcObjectArc2D::StepHandle(const HandleHit&, ViewPoint* pointer, Point2d world) {
  if (!arc_) return S_OK;
  // The order matters: the decision reads the dynamic point stored here, and the inference takes
  // its id from the mode just decided.
  HRESULT result = PlaceDynamicPoint(&world, pointer, 1);
  if (SUCCEEDED(result) && IsEnd(grabbedKeyPoint_)) result = DecideEndDrag();
  if (FAILED(result)) return result;
  return DriveInference(&world);
}

// Virtual key points.

HRESULT HdlSvcObjectArc2D::GetDynamicPoint(LONG index, Point3d* point, LONG* flags) {
  // An index left from an earlier mode is refused, for example 12 after the drag has turned to
  // slide (13).
  if (index != arcDragMode_) return E_FAIL;
  if (point == nullptr) return E_POINTER;
  *point = Point3d{dynamicPoint_.x, dynamicPoint_.y, 0.0};
  if (flags != nullptr) *flags = kCommandDrivenPoint;
  return S_OK;
}

HRESULT HdlSvcObjectArc2D::SetDynamicPoint(LONG index, const Point3d* point) {
  if (index != arcDragMode_) return E_FAIL;
  if (point == nullptr) return E_POINTER;
  // The point given here replaces the pointer's, so a later GetDynamicPoint returns the adjusted
  // position. The z coordinate is dropped.
  dynamicPoint_ = Point2d{point->x, point->y};
  if (!arc_ || arcDragMode_ == kArcDragPlain) return S_OK;
  Arc2d rebuilt{};
  if (arcDragMode_ == kArcDragBulge) {
    Point2d start{};
    Point2d end{};
    // The ends are read from the arc as it stands, since the bulge drag holds them fixed; the
    // dynamic point is the third point the new arc passes through.
    HRESULT result = arc_->GetArcStartPoint(&start.x, &start.y);
    if (SUCCEEDED(result)) result = arc_->GetArcEndPoint(&end.x, &end.y);
    if (SUCCEEDED(result)) result = CurveResult(CreateArc2dThroughPoints(&rebuilt, start, end, dynamicPoint_));
    if (FAILED(result)) return result;
    return arc_->SetCurve(&rebuilt);
  }
  const bool stretch = arcDragMode_ == kArcDragStretch;
  // Stretch puts the moved end at the dynamic point and keeps the initial middle: start (1,0),
  // middle (0,1) and an end dragged to (1,2) give centre (1,1) and radius 1. Slide first rebuilds
  // the arc of the grab, so an earlier stretch leaves no trace on the circle it slides along.
  const Point2d moved = stretch ? dynamicPoint_ : grabbedEnd_;
  const Point2d start = grabbedKeyPoint_ == kStart ? moved : otherEnd_;
  const Point2d end = grabbedKeyPoint_ == kStart ? otherEnd_ : moved;
  HRESULT result = CurveResult(CreateArc2dThroughPoints(&rebuilt, start, end, initialMiddle_));
  if (FAILED(result)) return result;
  // Three points do not carry the direction the arc had, so it is put back before the curve is
  // stored.
  SetDirectionArc2d(&rebuilt, initialSense_);
  result = arc_->SetCurve(&rebuilt);
  if (FAILED(result) || stretch) return result;
  // Only the slide gets here: the initial circle is back on the arc, and now the grabbed end is
  // set on it.
  return grabbedKeyPoint_ == kStart ? arc_->SetArcStartPoint(dynamicPoint_.x, dynamicPoint_.y)
                                    : arc_->SetArcEndPoint(dynamicPoint_.x, dynamicPoint_.y);
}

// Drop.

HRESULT HdlSvcObjectArc2D::DropHandle(const HandleHit&, LONG x, LONG y, Point2d world) {
  if (!arc_) return S_OK;
  // Projected as every step was, so the arc does not jump at the release.
  ViewPoint pointer{x, y};
  // Steps pass 1 for the deferred argument; the drop passes 0.
  HRESULT result = PlaceDynamicPoint(&world, &pointer, 0);
  if (SUCCEEDED(result)) result = DriveInference(&world);
  // The bulge ran under id 10, which is none of the arc's four key points, so the operand is bound
  // to the real mid point before the commit.
  if (SUCCEEDED(result) && arcDragMode_ == kArcDragBulge) result = collector_.BindOperand(grabbedElement_.Get(), kMiddle);
  if (SUCCEEDED(result)) result = collector_.Commit(view_, 0);
  return result;
}

// Handle marks and construction lines.

HRESULT HdlSvcObjectArc2D::DrawHandles() {
  const HRESULT result = HSOBase::DrawHandles();
  if (FAILED(result) || mode_ != kHandlesShown) return result;
  // With no arcs in the store, the lines of the former selection are removed.
  if (store_.count() == 0) return construction_.ClearGeometries(handleView_.Get(), 1);
  return DrawConstructionLines(dragStarted_ != 0 && IsEnd(grabbedKeyPoint_));
}

HRESULT HdlSvcObjectArc2D::EraseHandles() {
  const HRESULT result = HSOBase::EraseHandles();
  if (FAILED(result)) return result;
  return construction_.ClearGeometries(handleView_.Get(), 1);
}

HRESULT HdlSvcObjectArc2D::HideHandleMarks(LONG) {
  // Calls the base directly, because this class's EraseHandles would also clear the construction
  // lines that are to stay.
  const HRESULT result = HSOBase::EraseHandles();
  if (FAILED(result)) return result;
  return DrawConstructionLines(false);
}

HRESULT HdlSvcObjectArc2D::DrawConstructionLines(bool withZone) {
  std::vector<DisplayGeometry> geometries;
  std::vector<char> types;
  std::vector<int> colourKinds;
  // The three lists run in parallel and SetGeometries gets a single count, so an entry must go
  // into all of them together.
  auto add = [&](const DisplayGeometry& geometry, char type, int colourKind) {
    geometries.push_back(geometry);
    types.push_back(type);
    colourKinds.push_back(colourKind);
  };
  for (const HsoOperand& operand : store_.operands()) {
    const auto arc = host::QueryPtr<IZArc2d>(operand.element.Get());
    if (!arc) continue;
    Point2d start{};
    Point2d end{};
    Point2d centre{};
    HRESULT result = arc->GetArcStartPoint(&start.x, &start.y);
    if (SUCCEEDED(result)) result = arc->GetArcEndPoint(&end.x, &end.y);
    if (SUCCEEDED(result)) result = arc->GetArcCenter(&centre.x, &centre.y);
    if (FAILED(result)) return result;
    for (const Point2d radiusEnd : {start, end}) {
      DisplayGeometry radius{};
      // A line that cannot be made is left out and the rest are still drawn, whereas an arc that
      // cannot be read ends the whole drawing.
      if (CreateLine2dFromPoints(&radius.line, centre, radiusEnd) == 0) add(radius, kCurveKindLine, kGuideColourKind);
    }
  }
  if (withZone) {
    const double r = intentZoneWorld_;
    DisplayGeometry zone{};
    // The axes are full lengths, so 2r by 2r is a circle of radius r, the same distance
    // DecideEndDrag tests.
    if (CreateEllipse2d(&zone.ellipse, grabbedEnd_, 2.0 * r, 2.0 * r, 0.0) == 0) {
      add(zone, kCurveKindEllipse, kZoneColourKind);
    }
    const UnitVector2d tangent = CreateUnitVector2d(tangentReference_ - grabbedEnd_);
    // Each line runs through the end from -r to r: the one turned by 30 degrees marks 30 and 210,
    // the other 330 and 150. These are the limits in LeavesAlongTangent, so the two must change
    // together.
    for (const double turn : {std::numbers::pi / 6.0, -std::numbers::pi / 6.0}) {
      DisplayGeometry bound{};
      const UnitVector2d along = TransformUnitVector2d(CreateRotationMatrix2d(turn), tangent);
      if (CreateLine2dFromPointDirection(&bound.line, grabbedEnd_, along, -r, r) == 0) {
        add(bound, kCurveKindLine, kZoneColourKind);
      }
    }
  }
  const std::vector<int> weightKinds(geometries.size(), 0);
  const std::vector<COLORREF> colours(geometries.size(), handleColor_);
  return construction_.SetGeometries(handleView_.Get(), 1, geometries.data(), types.data(),
                                     static_cast<int>(geometries.size()), colourKinds.data(), weightKinds.data(),
                                     colours.data());
}
