// The creation routines of new host elements: each creates the element by
// its class identifier, sets its geometry, files it into the active document,
// gives it an owner and a style, hands it back and announces it to the
// association engine.
#pragma once

#include "host/curves2d/curve_records.h"
#include "platform/com/unknown.h"

// owner, style and element may be null; with notify the association engine
// learns of the element and recomputes, and its answer is the routine's.
HRESULT HCreateLine2d(IUnknown* owner, const Line2d* geometry, IUnknown* style, IUnknown** element, int notify);
HRESULT HCreateArc2d(IUnknown* owner, const Arc2d* geometry, IUnknown* style, IUnknown** element, int notify);
// A circle is an ellipse record with equal radii.
HRESULT HCreateCircle2d(IUnknown* owner, const Ellipse2d* geometry, IUnknown* style, IUnknown** element, int notify);
HRESULT HCreateEllipse2d(IUnknown* owner, const Ellipse2d* geometry, IUnknown* style, IUnknown** element, int notify);
HRESULT HCreatePoint2d(IUnknown* owner, const Point2d* geometry, IUnknown* style, IUnknown** element, int notify);
HRESULT HCreateRectangle2d(IUnknown* owner, const Box2d* geometry, IUnknown* style, IUnknown** element, int notify);
// The element keeps its own copy of the curve's poles and knots.
HRESULT HCreateBspCurve2d(IUnknown* owner, const BspCurve2d* geometry, IUnknown* style, IUnknown** element,
                          int notify);
