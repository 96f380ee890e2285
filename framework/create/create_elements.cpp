// The creation table: one row per element kind the commands create.
#include "framework/create/create_elements.h"

#include "framework/create/element_creator.h"
#include "host/elements/arc_element.h"
#include "host/elements/bspline_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/ellipse_element.h"
#include "host/elements/line_element.h"
#include "host/elements/point_element.h"
#include "host/elements/rectangle_element.h"

namespace {
// The line of each row is what a failure to create the element is reported with.
const CreationRow kLineRow{host::LineElement::kClassId, host::LineElement::kAutomationClassId, 245};
const CreationRow kArcRow{host::ArcElement::kClassId, host::ArcElement::kAutomationClassId, 289};
const CreationRow kCircleRow{host::CircleElement::kClassId, host::CircleElement::kAutomationClassId, 333};
const CreationRow kEllipseRow{host::EllipseElement::kClassId, host::EllipseElement::kAutomationClassId, 508};
const CreationRow kPointRow{host::PointElement::kClassId, host::PointElement::kAutomationClassId, 552};
const CreationRow kRectangleRow{host::RectangleElement::kClassId, host::RectangleElement::kAutomationClassId, 596};
const CreationRow kBsplineRow{host::BsplineElement::kClassId, host::BsplineElement::kAutomationClassId, 377};
}  // namespace

HRESULT HCreateLine2d(IUnknown* owner, const Line2d* geometry, IUnknown* style, IUnknown** element, int notify) {
  return CreateElementOfRow<IZLineGeometry2d>(kLineRow, owner, geometry, style, element, notify);
}

HRESULT HCreateArc2d(IUnknown* owner, const Arc2d* geometry, IUnknown* style, IUnknown** element, int notify) {
  return CreateElementOfRow<IZArcGeometry2d>(kArcRow, owner, geometry, style, element, notify);
}

HRESULT HCreateCircle2d(IUnknown* owner, const Ellipse2d* geometry, IUnknown* style, IUnknown** element, int notify) {
  return CreateElementOfRow<IZCircleGeometry2d>(kCircleRow, owner, geometry, style, element, notify);
}

HRESULT HCreateEllipse2d(IUnknown* owner, const Ellipse2d* geometry, IUnknown* style, IUnknown** element, int notify) {
  return CreateElementOfRow<IZEllipseGeometry2d>(kEllipseRow, owner, geometry, style, element, notify);
}

HRESULT HCreatePoint2d(IUnknown* owner, const Point2d* geometry, IUnknown* style, IUnknown** element, int notify) {
  return CreateElementOfRow<IZPointGeometry2d>(kPointRow, owner, geometry, style, element, notify);
}

HRESULT HCreateRectangle2d(IUnknown* owner, const Box2d* geometry, IUnknown* style, IUnknown** element, int notify) {
  return CreateElementOfRow<IZRectangleGeometry2d>(kRectangleRow, owner, geometry, style, element, notify);
}

HRESULT HCreateBspCurve2d(IUnknown* owner, const BspCurve2d* geometry, IUnknown* style, IUnknown** element,
                          int notify) {
  return CreateElementOfRow<IZBSplineGeometry2d>(kBsplineRow, owner, geometry, style, element, notify);
}
