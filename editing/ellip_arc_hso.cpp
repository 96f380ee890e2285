// The elliptical-arc handle object: its hits, its drags and the lines it
// shows from the centre while a drag lasts.
#include "editing/ellip_arc_hso.h"

#include <vector>

#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_elliptical_arc2d.h"
#include "host/elements/iz_line2d.h"

// BeginDrag sorts the grabs: key points 0 to 2 make the held arc the helper's dynamic element,
// while key point 3 gets a construction line from the centre through the middle of the arc.
// Drawing the handles also draws the lines for the held arc, and erasing them clears those lines,
// so the two displays change together. The lines are read from the arc anew at each drawing, which
// keeps them in step with a drag.
IMPLEMENT_DYNCREATE(HdlSvcObjectEllipArc2D, ConicHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectEllipArc2D, RUNTIME_CLASS(HdlSvcObjectEllipArc2D)};

constexpr LONG kMiddle = 3;
constexpr int kGuideColourKind = 1;

}  // namespace

HdlSvcObjectEllipArc2D::HdlSvcObjectEllipArc2D() = default;

HRESULT HdlSvcObjectEllipArc2D::HitTest(LONG x, LONG y, HandleHit* out) {
  const BodyHitQuery query{&IZArcGeometry2d::iid, EqualBodies::kLaterWins, kWholeElement};
  return HitHandleOrBody(*this, handleView_.Get(), query, x, y,
                         DistanceToCurveOf<IZEllipticalArc2d, Arc2d>(kCurveKindArc), out);
}

HRESULT HdlSvcObjectEllipArc2D::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  const HRESULT started = StartConicDrag(*grab, flags, x, y);
  // A grab outside key points 0 to 3 needs no more than the shared start, so its result is passed
  // on as it is.
  if (started != S_OK || mode_ != kHandlesShown || grab->keyPoint < 0 || grab->keyPoint > kMiddle) return started;
  if (grab->keyPoint < kMiddle) {
    const HRESULT result = helper_.SetDynamicElement(grabbedElement_.Get());
    // The key point numbers are set only once the helper has accepted the arc, so a failure does
    // not leave them pointing at this grab.
    if (SUCCEEDED(result)) grabbedKeyPoint_ = drivenKeyPoint_ = grab->keyPoint;
    return result;
  }
  const auto arc = host::QueryPtr<IZEllipticalArc2d>(grabbedElement_.Get());
  if (!arc) return E_NOINTERFACE;
  Arc2d curve{};
  HRESULT result = arc->GetCurve(&curve);
  if (FAILED(result)) return result;
  Point2d middle{};
  // Ratio 0.5 gives the point halfway along the arc, which with the centre fixes the direction of
  // the construction line.
  GetPointOnArc2dAtRatio(&curve, 0.5, &middle);
  result = HoldConstructionLine(GetCenterArc2d(&curve), middle, kMiddle);
  if (SUCCEEDED(result)) grabbedKeyPoint_ = kMiddle;
  return result;
}

HRESULT HdlSvcObjectEllipArc2D::DrawConstructionLines() {
  const auto arc = host::QueryPtr<IZEllipticalArc2d>(grabbedElement_.Get());
  // When the held element gives no elliptical arc, lines from an earlier drawing are cleared
  // instead of staying on the view.
  if (!arc) return construction_.ClearGeometries(handleView_.Get(), 1);
  Point2d start{};
  Point2d end{};
  Point2d centre{};
  HRESULT result = arc->GetStartPoint(&start.x, &start.y);
  if (SUCCEEDED(result)) result = arc->GetEndPoint(&end.x, &end.y);
  if (SUCCEEDED(result)) result = arc->GetCenter(&centre.x, &centre.y);
  if (FAILED(result)) return result;
  std::vector<DisplayGeometry> geometries;
  for (const Point2d radiusEnd : {start, end}) {
    DisplayGeometry radius{};
    // A radius that cannot be made into a line is left out rather than failing the drawing, so the
    // list ends up with 0 to 3 lines.
    if (CreateLine2dFromPoints(&radius.line, centre, radiusEnd) == 0) geometries.push_back(radius);
  }
  // The guide belongs to a drag of the middle point alone; the other key points show just the two
  // radii.
  if (grabbedKeyPoint_ == kMiddle && constructionLine()) {
    DisplayGeometry guide{};
    result = host::QueryPtr<IZLine2d>(constructionLine().Get())->GetCurve(&guide.line);
    if (FAILED(result)) return result;
    geometries.push_back(guide);
  }
  // The attribute arrays run parallel to the geometries and take their size from them, so they
  // must be made after the last line is added. With two radii and a guide each holds 3 entries.
  const std::vector<char> types(geometries.size(), kCurveKindLine);
  const std::vector<int> colourKinds(geometries.size(), kGuideColourKind);
  const std::vector<int> weightKinds(geometries.size(), 0);
  const std::vector<COLORREF> colours(geometries.size(), handleColor_);
  return construction_.SetGeometries(handleView_.Get(), 1, geometries.data(), types.data(),
                                     static_cast<int>(geometries.size()), colourKinds.data(), weightKinds.data(),
                                     colours.data());
}

HRESULT HdlSvcObjectEllipArc2D::DrawHandles() {
  const HRESULT result = HSOBase::DrawHandles();
  // If the base drawing fails or the handles are not shown, the lines are left as they are.
  if (FAILED(result) || mode_ != kHandlesShown) return result;
  // Without operands no arc is being edited, so lines still on the view are removed.
  if (store_.count() == 0) return construction_.ClearGeometries(handleView_.Get(), 1);
  return DrawConstructionLines();
}

HRESULT HdlSvcObjectEllipArc2D::EraseHandles() {
  const HRESULT result = HSOBase::EraseHandles();
  if (FAILED(result)) return result;
  return construction_.ClearGeometries(handleView_.Get(), 1);
}

// Hiding the marks is a full erase, so the centre lines go with them.
HRESULT HdlSvcObjectEllipArc2D::HideHandleMarks(LONG) { return EraseHandles(); }
