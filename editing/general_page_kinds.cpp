// The element kinds of the general properties page, one row of getters and
// setters per template.
#include "editing/general_page_kinds.h"

#include <algorithm>
#include <array>

#include "host/elements/chamfer_interfaces.h"
#include "host/elements/fillet_interfaces.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_ellipse2d.h"
#include "host/elements/iz_elliptical_arc2d.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"
#include "host/elements/iz_rectangle2d.h"

namespace {

// The page keeps the kind's interface as IUnknown: it came from a query for that interface.
template <class Kind, HRESULT (Kind::*Method)(double*, double*)>
HRESULT GetPair(IUnknown* element, double* x, double* y) {
  // Kind and Method are template arguments, so each instance is an ordinary function with one
  // common signature, and getters of unrelated interfaces can share a table column.
  return (static_cast<Kind*>(element)->*Method)(x, y);
}
// A one-value getter takes the signature of the pair getter but never writes the second value, so
// a caller must not read it for such a row.
template <class Kind, HRESULT (Kind::*Method)(double*)>
HRESULT GetOne(IUnknown* element, double* x, double*) {
  return (static_cast<Kind*>(element)->*Method)(x);
}
template <class Kind, HRESULT (Kind::*Method)(double, double)>
HRESULT SetPair(IUnknown* element, double x, double y) {
  return (static_cast<Kind*>(element)->*Method)(x, y);
}
// The second number is ignored, so the caller may pass anything for it.
template <class Kind, HRESULT (Kind::*Method)(double)>
HRESULT SetOne(IUnknown* element, double x, double) {
  return (static_cast<Kind*>(element)->*Method)(x);
}

using L = IZLine2d;
// In this and the following tables a row holds two field ids, a getter and a setter. Two ids go
// with the pair functions, and a second id of 0 goes with the one-value functions; a row that
// mixed them would lose a value or leave one unset.
constexpr GeneralPageValue kLine[] = {
    {1361, 1366, &GetPair<L, &L::GetStartPoint>, &SetPair<L, &L::SetStartPoint>},
    {1375, 1381, &GetPair<L, &L::GetEndPoint>, &SetPair<L, &L::SetEndPoint>},
    {1344, 0, &GetOne<L, &L::GetLength>, &SetOne<L, &L::SetLength>},
    {1427, 0, &GetOne<L, &L::GetAngle>, &SetOne<L, &L::SetAngle>},
};

using A = IZArc2d;
// Kinds share the id of a like quantity: 1361 and 1366 are the start point here as for lines, and
// 1423 is the radius here as for circles and fillets.
constexpr GeneralPageValue kArc[] = {
    {1387, 1392, &GetPair<A, &A::GetCenter>, &SetPair<A, &A::SetCenter>},
    {1361, 1366, &GetPair<A, &A::GetStartPoint>, &SetPair<A, &A::SetStartPoint>},
    {1375, 1381, &GetPair<A, &A::GetEndPoint>, &SetPair<A, &A::SetEndPoint>},
    {1423, 0, &GetOne<A, &A::GetRadius>, &SetOne<A, &A::SetRadius>},
    {1398, 0, &GetOne<A, &A::GetStartAngle>, &SetOne<A, &A::SetStartAngle>},
    {1424, 0, &GetOne<A, &A::GetSweepAngle>, &SetOne<A, &A::SetSweepAngle>},
};

using C = IZCircle2d;
// Circumference and area have no setter, so code that writes a value back must test the setter for
// null first.
constexpr GeneralPageValue kCircle[] = {
    {1387, 1392, &GetPair<C, &C::GetCenter>, &SetPair<C, &C::SetCenter>},
    {1423, 0, &GetOne<C, &C::GetRadius>, &SetOne<C, &C::SetRadius>},
    {1426, 0, &GetOne<C, &C::GetDiameter>, &SetOne<C, &C::SetDiameter>},
    {1431, 0, &GetOne<C, &C::GetCircumference>, nullptr},
    {1432, 0, &GetOne<C, &C::GetArea>, nullptr},
};

using E = IZEllipse2d;
// The perimeter uses 1431, the circle's circumference field, and is likewise without a setter.
constexpr GeneralPageValue kEllipse[] = {
    {1387, 1392, &GetPair<E, &E::GetCenter>, &SetPair<E, &E::SetCenter>},
    {1427, 0, &GetOne<E, &E::GetOrientation>, &SetOne<E, &E::SetOrientation>},
    {1434, 0, &GetOne<E, &E::GetPrimaryRadius>, &SetOne<E, &E::SetPrimaryRadius>},
    {1436, 0, &GetOne<E, &E::GetSecondaryRadius>, &SetOne<E, &E::SetSecondaryRadius>},
    {1431, 0, &GetOne<E, &E::GetPerimeter>, nullptr},
    {1432, 0, &GetOne<E, &E::GetArea>, nullptr},
};

using EA = IZEllipticalArc2d;
// This table joins the arc's ids for ends and angles with the ellipse's for orientation and radii,
// and unlike the full ellipse it has no perimeter or area.
constexpr GeneralPageValue kEllipticalArc[] = {
    {1361, 1366, &GetPair<EA, &EA::GetStartPoint>, &SetPair<EA, &EA::SetStartPoint>},
    {1375, 1381, &GetPair<EA, &EA::GetEndPoint>, &SetPair<EA, &EA::SetEndPoint>},
    {1387, 1392, &GetPair<EA, &EA::GetCenter>, &SetPair<EA, &EA::SetCenter>},
    {1427, 0, &GetOne<EA, &EA::GetOrientation>, &SetOne<EA, &EA::SetOrientation>},
    {1398, 0, &GetOne<EA, &EA::GetStartAngle>, &SetOne<EA, &EA::SetStartAngle>},
    {1424, 0, &GetOne<EA, &EA::GetSweepAngle>, &SetOne<EA, &EA::SetSweepAngle>},
    {1434, 0, &GetOne<EA, &EA::GetPrimaryRadius>, &SetOne<EA, &EA::SetPrimaryRadius>},
    {1436, 0, &GetOne<EA, &EA::GetSecondaryRadius>, &SetOne<EA, &EA::SetSecondaryRadius>},
};

using R = IZRectangle2d;
// The reference point goes into 1387 and 1392, the fields that show the centre of round kinds.
constexpr GeneralPageValue kRectangle[] = {
    {1437, 0, &GetOne<R, &R::GetHeight>, &SetOne<R, &R::SetHeight>},
    {1439, 0, &GetOne<R, &R::GetWidth>, &SetOne<R, &R::SetWidth>},
    {1427, 0, &GetOne<R, &R::GetAngle>, &SetOne<R, &R::SetAngle>},
    {1387, 1392, &GetPair<R, &R::GetReferencePoint>, &SetPair<R, &R::SetReferencePoint>},
    {1431, 0, &GetOne<R, &R::GetPerimeter>, nullptr},
    {1432, 0, &GetOne<R, &R::GetArea>, nullptr},
};

using P = IZPoint2d;
// A point's position uses the start point fields, 1361 and 1366.
constexpr GeneralPageValue kPoint[] = {
    {1361, 1366, &GetPair<P, &P::GetXY>, &SetPair<P, &P::SetXY>},
};

using F = IZFillet2d;
constexpr GeneralPageValue kFillet[] = {
    {1423, 0, &GetOne<F, &F::GetRadius>, &SetOne<F, &F::SetRadius>},
};

using H = IZChamfer2d;
// The setbacks, 1428 and 1430, are listed as positive only, but the angle, 1427, is not.
constexpr GeneralPageValue kChamfer[] = {
    {1427, 0, &GetOne<H, &H::GetAngle>, &SetOne<H, &H::SetAngle>},
    {1428, 0, &GetOne<H, &H::GetFirstSetback>, &SetOne<H, &H::SetFirstSetback>},
    {1430, 0, &GetOne<H, &H::GetSecondSetback>, &SetOne<H, &H::SetSecondSetback>},
};

// Each row ties a template id to an interface and its table. The iid must name the very interface
// the table's functions were made for, because they cast the element without a check: a row
// pairing IZArc2d with kCircle would compile and then call through the wrong interface.
const GeneralPageKind kKinds[] = {
    {6032, IZLine2d::iid, kLine},
    {6020, IZArc2d::iid, kArc},
    {6051, IZCircle2d::iid, kCircle},
    {6053, IZEllipse2d::iid, kEllipse},
    {6052, IZEllipticalArc2d::iid, kEllipticalArc},
    {6030, IZRectangle2d::iid, kRectangle},
    {6029, IZPoint2d::iid, kPoint},
    {6061, IZFillet2d::iid, kFillet},
    {6060, IZChamfer2d::iid, kChamfer},
};

// The rule goes by field id, not by kind, so 1423 covers the radius of arcs, circles and fillets
// alike. Coordinates and angles are absent, as they may be zero or negative.
constexpr std::array kPositiveOnly{1344, 1423, 1426, 1428, 1430, 1434, 1436, 1437, 1439};

}  // namespace

// The result points into the static table, so the caller must not free it and may keep it.
// Template 6051 gives the circle row; an id not in the table gives null, which the caller has to
// test for.
const GeneralPageKind* FindGeneralPageKind(unsigned templateId) {
  for (const GeneralPageKind& kind : kKinds) {
    if (kind.templateId == templateId) return &kind;
  }
  return nullptr;
}

// The search is linear, so the list needs no order: 1344, a line's length, gives true and 1427, an
// angle, gives false.
bool IsPositiveOnlyField(int id) { return std::ranges::find(kPositiveOnly, id) != kPositiveOnly.end(); }
