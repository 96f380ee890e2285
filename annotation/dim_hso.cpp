// The dimension handle object: hits on the handles or anywhere on a
// selected dimension, the dimension's own drag, and body moves.
#include "annotation/dim_hso.h"

#include "annotation/dim_modifier.h"
#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "framework/document/assoc_helpers.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "host/dimensions/iz_dimension.h"
#include "host/elements/iz_graphic_object.h"
#include "host/zassoc/objects.h"

// Drags selected dimensions by their handles or bodies. HitTest finds what lies under the pointer,
// BeginDrag asks the dimension for a drag context, and DragStep and Drop turn each pointer
// position into a world point and pass it on with that context. A context of 0 means the dimension
// has no drag of its own, and DragDimensionTo then does nothing. A whole-element grab also moves
// the operands, by the step from the last view point.
IMPLEMENT_DYNCREATE(HdlSvcObjectDim2D, HSOBase)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectDim2D, RUNTIME_CLASS(HdlSvcObjectDim2D)};

// What a press on a dimension off its handles reports: the dimension's own drag.
constexpr LONG kOwnDrag = 0;
// Far beyond any aperture: what is not a dimension is never the nearest.
constexpr double kNotNear = 1e300;

// Every selected dimension under the pointer lies on it.
HRESULT MeasureDistance(IUnknown* element, Point2d, double* distance) {
  *distance = host::QueryPtr<IZDimension>(element) ? 0.0 : kNotNear;
  // An element that is no dimension is not an error: its huge distance alone keeps it from being
  // chosen.
  return S_OK;
}

}  // namespace

HdlSvcObjectDim2D::HdlSvcObjectDim2D() = default;

void HdlSvcObjectDim2D::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

// The drag state is cleared only after the base has activated; a failure there is returned
// unchanged.
HRESULT HdlSvcObjectDim2D::Activate(LONG flags) {
  const HRESULT result = HSOBase::Activate(flags);
  return FAILED(result) ? result : ResetDrag();
}

HRESULT HdlSvcObjectDim2D::ResetDrag() {
  dragContext_ = 0;
  ReleaseOperandData();
  return ResetDragState();
}

HRESULT HdlSvcObjectDim2D::ReleaseOperandData() {
  grabbedElement_.Reset();
  return S_OK;
}

HRESULT HdlSvcObjectDim2D::HitTest(LONG x, LONG y, HandleHit* out) {
  if (out == nullptr) return E_POINTER;
  *out = HandleHit{};
  // The text's middle is a whole-element handle: the base reports it as the whole dimension.
  const BodyHitQuery query{&IZDimensionGraphic::iid, EqualBodies::kLaterWins, kOwnDrag};
  // Dimensions all measure 0.0, so distance cannot separate two of them; the query therefore
  // states the rule for equal bodies.
  return HitHandleOrBody(*this, handleView_.Get(), query, x, y, MeasureDistance, out);
}

HRESULT HdlSvcObjectDim2D::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  // No operands, or a press on nothing: no drag, so nothing moves.
  if (store_.count() == 0 || grab->element == nullptr) return S_FALSE;
  grabbedElement_ = host::IdentityOf(grab->element);
  dragStarted_ = 1;
  lastViewPoint_ = ViewPoint{x, y};
  // Cleared before the calls that can fail, so an early return cannot leave the context of a
  // former drag.
  dragContext_ = 0;
  const ViewPoint pointer{x, y};
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorldQI(handleView_.Get(), &pointer, &world);
  if (FAILED(result)) return result;
  const bool operand = FindOperand(grab->element) != 0;
  // Only an operand that is a dimension gets a context; for anything else it stays 0, and the
  // later steps skip the dimension's drag.
  if (const auto dimension = host::QueryPtr<IZDimension>(grab->element); operand && dimension) {
    result = dimension->BeginDragAt(world.x, world.y, 0, 0, &dragContext_);
    if (FAILED(result)) return result;
  }
  // Alt drops the relationships only when Shift is not held too.
  if ((flags & kDragAlt) != 0 && (flags & kDragShift) == 0) {
    result = DropOperandRelationships();
    if (FAILED(result)) return result;
  }
  if (mode_ == kHandlesShown && operand && grab->keyPoint != kOwnDrag) grabbedKeyPoint_ = grab->keyPoint;
  return S_OK;
}

// The object is marked modified before DragTo changes it, and the change is announced afterwards;
// a failure stops the chain. With Shift and Ctrl both held, the modifier is the Shift one.
HRESULT HdlSvcObjectDim2D::DragDimensionTo(const HandleHit& grab, LONG flags, Point2d world) {
  if (dragContext_ == 0) return S_OK;
  const auto dimension = host::QueryPtr<IZDimension>(grab.element);
  if (!dimension) return E_NOINTERFACE;
  HRESULT result = MarkAssocObjectModified(grab.element, &IZDimension::iid);
  if (SUCCEEDED(result)) result = dimension->DragTo(world.x, world.y, 0, 0, dragContext_, DimensionModifier((flags & kDragShift) != 0, (flags & kDragCtrl) != 0));
  if (SUCCEEDED(result)) result = NotifyAssocInterfaceChanged(grab.element, &IZGraphicObject::iid);
  return result;
}

HRESULT HdlSvcObjectDim2D::DragStep(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  // A repeated position is no step, so neither the operands nor the dimension is touched.
  if (x == lastViewPoint_.x && y == lastViewPoint_.y) return S_OK;
  const ViewPoint pointer{x, y};
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorldQI(handleView_.Get(), &pointer, &world);
  if (FAILED(result)) return result;
  // The former point is kept before it is overwritten, since MoveOperands needs both ends of the
  // step.
  const ViewPoint last = lastViewPoint_;
  lastViewPoint_ = pointer;
  if (grab->keyPoint == kWholeElement) {
    grabbedKeyPoint_ = kWholeElement;
    result = MoveOperands(last.x, last.y, x, y);
    if (FAILED(result)) return result;
    dynamicPoint_ = world;
  }
  return DragDimensionTo(*grab, flags, world);
}

// Completes the move with what is left since the last step: after a step to (110, 105), a drop at
// (112, 105) moves the operands by 2 and 0. Errors are carried in the result rather than returned
// at once, so the context and the grabbed element are released after a failed drop as well.
HRESULT HdlSvcObjectDim2D::Drop(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  dragStarted_ = 0;
  const ViewPoint pointer{x, y};
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorldQI(handleView_.Get(), &pointer, &world);
  if (SUCCEEDED(result) && grab->keyPoint == kWholeElement) {
    result = MoveOperands(lastViewPoint_.x, lastViewPoint_.y, x, y);
  }
  if (SUCCEEDED(result)) result = DragDimensionTo(*grab, flags, world);
  if (SUCCEEDED(result)) result = ResetInference();
  dragContext_ = 0;
  ReleaseOperandData();
  return result;
}
