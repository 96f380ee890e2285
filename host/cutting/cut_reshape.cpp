// Reshaping cut elements and filing their remainders, through each kind's
// own geometry interface so that the kinds' checks hold.
#include "host/cutting/cut_reshape.h"

#include <cmath>

#include "host/elements/element_kinds.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/elements/iz_line2d.h"
#include "host/vecmath/tolerance.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_group.h"
#include "host/zengine/view.h"

namespace host {
namespace {

// The kind an element of this curve is made as.
const char* KindNameOf(const TypedCurve2d& curve) {
  // Null stands for a curve with no element kind here, such as a whole ellipse or a box;
  // FileRemainder turns it into E_INVALIDARG.
  switch (curve.kind & 0xFF) {
    case kCurveKindLine:
      return "line";
    case kCurveKindArc: {
      const auto& arc = *static_cast<const Arc2d*>(curve.curve);
      // Arcs of circles and of ellipses share one record, so the radii decide: 5 and 5 make an
      // arc, 5 and 3 an elliptical arc.
      return std::fabs(arc.majorRadius - arc.minorRadius) < GetDistanceTolerance() ? "arc" : "elliptical-arc";
    }
    case kCurveKindBspline:
      return "bspline";
    default:
      return nullptr;
  }
}

// The curve's kind picks the geometry interface to ask for. An element that does not offer that
// interface falls out of the switch to E_INVALIDARG and keeps its shape, so a line cannot be
// handed an arc.
HRESULT SetCurveOf(IUnknown* element, const TypedCurve2d& curve) {
  switch (curve.kind & 0xFF) {
    case kCurveKindLine:
      if (const auto line = QueryPtr<IZLineGeometry2d>(element)) {
        return line->SetGeometry(static_cast<const Line2d*>(curve.curve));
      }
      break;
    case kCurveKindArc:
      if (const auto arc = QueryPtr<IZArcGeometry2d>(element)) {
        return arc->SetGeometry(static_cast<const Arc2d*>(curve.curve));
      }
      break;
    case kCurveKindBspline:
      if (const auto bspline = QueryPtr<IZBSplineGeometry2d>(element)) {
        return bspline->SetGeometry(static_cast<const BspCurve2d*>(curve.curve));
      }
      break;
    default:
      break;
  }
  return E_INVALIDARG;
}

}  // namespace

HRESULT ReshapeElement(ElementBase& element, const TypedCurve2d& curve) {
  // The cutter passes on what CurveSpan::Between returns without looking at it, so a stretch
  // without a record is caught here, before its pointer is read.
  if (curve.curve == nullptr) return E_OUTOFMEMORY;
  return SetCurveOf(element.Identity(), curve);
}

// Builds the element completely, then files it with the document, then with its group. The
// caller's pointer is written at the very end, so it stays as it was whenever a failure is
// returned.
HRESULT FileRemainder(const ElementBase& source, const TypedCurve2d& curve, ComPtr<IUnknown>* made) {
  if (curve.curve == nullptr) return E_OUTOFMEMORY;
  const char* name = KindNameOf(curve);
  const ElementKind* kind = name != nullptr ? FindElementKind(name) : nullptr;
  Document* document = source.document();
  if (kind == nullptr || document == nullptr) return E_INVALIDARG;
  ComPtr<IUnknown> element = kind->create();
  ElementBase* base = ElementOf(element.Get());
  if (base == nullptr) return E_FAIL;
  // Geometry and style are set before AddObject, so the document receives an element that already
  // has its final shape and look.
  if (const HRESULT result = SetCurveOf(element.Get(), curve); FAILED(result)) return result;
  base->style() = source.style();
  IUnknown* owner = source.owner();
  if (const HRESULT result = document->AddObject(element.Get(), nullptr, owner, nullptr); FAILED(result)) {
    return result;
  }
  // The document's root holds its elements by their owner alone.
  if (const auto group = ElementOf(owner) != nullptr ? QueryPtr<IZGroup>(owner) : ComPtr<IZGroup>()) {
    // An owner that is itself an element and a group keeps its own member list, so filing with the
    // document is not enough for it.
    if (const HRESULT result = group->AddMember(element.Get(), nullptr); FAILED(result)) return result;
  }
  *made = std::move(element);
  return S_OK;
}

// An empty list changes no select set; a trim that takes the whole element away ends that way.
void SelectInViews(Document& document, const std::vector<IUnknown*>& elements) {
  for (const ComPtr<View>& view : document.views().all()) {
    for (IUnknown* element : elements) view->selectSet().Add(element);
  }
}

}  // namespace host
