// The creation table: one row per element kind the commands create.
#include "framework/create/create_elements.h"

#include "framework/create/element_creator.h"
#include "host/elements/element_class_ids.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"
#include "host/elements/iz_rectangle2d.h"

namespace {
// The line of each row is what a failure to create the element is reported with.
const CreationRow kLineRow{host::CLSID_LineElement, host::CLSID_LineAutomation, 245};
// The reported line is a literal and does not follow the source, so moving a row or a routine
// leaves the reports unchanged.
const CreationRow kArcRow{host::CLSID_ArcElement, host::CLSID_ArcAutomation, 289};
const CreationRow kCircleRow{host::CLSID_CircleElement, host::CLSID_CircleAutomation, 333};
const CreationRow kEllipseRow{host::CLSID_EllipseElement, host::CLSID_EllipseAutomation, 508};
const CreationRow kPointRow{host::CLSID_PointElement, host::CLSID_PointAutomation, 552};
const CreationRow kRectangleRow{host::CLSID_RectangleElement, host::CLSID_RectangleAutomation, 596};
const CreationRow kBsplineRow{host::CLSID_BsplineElement, host::CLSID_BsplineAutomation, 377};
}  // namespace

// The row picks the class and the template argument picks the geometry interface. Every row has
// the same type, so the compiler does not notice a row paired with the wrong interface; the two
// must be changed together.
HRESULT HCreateLine2d(IUnknown* owner, const Line2d* geometry, IUnknown* style, IUnknown** element, int notify) {
  return CreateElementOfRow<IZLineGeometry2d>(kLineRow, owner, geometry, style, element, notify);
}

HRESULT HCreateArc2d(IUnknown* owner, const Arc2d* geometry, IUnknown* style, IUnknown** element, int notify) {
  return CreateElementOfRow<IZArcGeometry2d>(kArcRow, owner, geometry, style, element, notify);
}

// Takes the same record type as HCreateEllipse2d, so only the row and the interface make this a
// circle. The radii are not compared here: a record with radii 3 and 5 is passed on as it is.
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

// The caller's curve is only read through a const pointer; since the element copies poles and
// knots, the caller still has its own curve to free.
HRESULT HCreateBspCurve2d(IUnknown* owner, const BspCurve2d* geometry, IUnknown* style, IUnknown** element,
                          int notify) {
  return CreateElementOfRow<IZBSplineGeometry2d>(kBsplineRow, owner, geometry, style, element, notify);
}
