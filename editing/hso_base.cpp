// The handle object base: its life as a command, the operand store's
// operations, the drag state and the two interfaces it answers.
#include "editing/hso_base.h"

#include "framework/command/sk_msg_target.h"
#include "framework/locate/view_conversions.h"
#include "framework/module/locale_instance.h"
#include "framework/preferences/color_prefs.h"
#include "framework/preferences/relation_prefs.h"
#include "host/relations/relations_of_elements.h"

// Binds elements to the handle records a drag or hit test works on and leaves the drags themselves
// to derived objects. Callers come in through two embedded interface parts that hold no state and
// pass calls to their owner, so a derived override is reached through the interface as well as
// directly. The view and kHandlesShown must be set before a refresh, since a refresh reads key
// points only in that mode and turns them into pixels through the view's graphics. Sequences stop
// at the first failed HRESULT and hand it back.
IMPLEMENT_DYNAMIC(HSOBase, ZMsgTarget)

BEGIN_INTERFACE_MAP(HSOBase, ZMsgTarget)
  MapInterface<&HSOBase::dynamicPointPart_>(),
  MapInterface<&HSOBase::handleServicePart_>(),
END_INTERFACE_MAP()

HSOBase::HSOBase() {
  // The reads are chained: when the colour fails the zone is not asked for and stays at its
  // default of 7, and helper_ gets no StartTarget. A constructor has no answer to give, so the
  // failure is not reported.
  SkColorPrefs colours;
  SkRelationPrefs relations;
  if (SUCCEEDED(colours.GetColor(kHandleColor, &handleColor_)) && SUCCEEDED(relations.GetIntentZone(&intentZone_))) {
    helper_.StartTarget();
  }
}

HSOBase::~HSOBase() {
  // Let go here, ahead of the members' own destruction, so helper_, collector_ and handleDisplay_
  // still exist while the view and the elements are released.
  handleGraphics_.Reset();
  handleView_.Reset();
  store_.RemoveAll();
}

void HSOBase::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

HRESULT HSOBase::Activate(LONG flags) {
  // The base goes first: when it fails, the old grab and the helper are left untouched.
  const HRESULT result = ZMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  // A grab the last drag left is let go, not forgotten.
  grabbedElement_.Reset();
  helper_.Initialize();
  return result;
}

HRESULT HSOBase::Deactivate(LONG flags) {
  // Each step runs only when the one before succeeded, so ZMsgTarget::Deactivate is reached last
  // or not at all. ReleaseOperandData answers E_NOTIMPL in this class, which ends the chain there;
  // a concrete object's override is what lets it go on.
  HRESULT result = ResetInference();
  if (SUCCEEDED(result)) result = ReleaseOperandData();
  if (SUCCEEDED(result)) result = Recompute();
  if (SUCCEEDED(result)) result = ClearPrompt();
  if (SUCCEEDED(result)) result = ZMsgTarget::Deactivate(flags);
  return result;
}

HRESULT HSOBase::Recompute() { return RecomputeInsideOpenStep(); }

HRESULT HSOBase::SetHandleDocument(IUnknown* document) {
  // Null is ignored, so a document once set can be replaced here but not cleared.
  if (document != nullptr && document != handleDocument_) handleDocument_ = document;
  return S_OK;
}

// Operands.

HRESULT HSOBase::AddOperand(IUnknown* element, const LONG keyPointPair[2]) {
  // The store is keyed by identity, so one element reached through two of its interfaces counts as
  // one operand. Both questions come before the store is touched: an element without
  // IZGraphicObject adds nothing.
  host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  if (!identity) return E_NOINTERFACE;
  host::ComPtr<IZGraphicObject> graphic;
  const HRESULT result = QueryInterfaceOf(element, graphic.Out());
  if (FAILED(result)) return result;
  return AddOperandOf(std::move(identity), std::move(graphic), keyPointPair);
}

HRESULT HSOBase::AddOperandOf(host::ComPtr<IUnknown> identity, host::ComPtr<IZGraphicObject> graphic,
                              const LONG keyPointPair[2]) {
  // An element already held is refused by the store: it stays as it was.
  HsoOperand* operand = store_.Add(std::move(identity));
  // The answer is the same as for an element newly added; a caller that must know the difference
  // compares the operand count.
  if (operand == nullptr) return S_OK;
  operand->graphic = std::move(graphic);
  if (keyPointPair != nullptr) {
    operand->keyPointPair[0] = keyPointPair[0];
    operand->keyPointPair[1] = keyPointPair[1];
  }
  return S_OK;
}

HSOBase* HSOBase::Behind(IZHandleService* handles) {
  // A null pointer, or another implementation of the interface, casts to null.
  auto* part = dynamic_cast<HandleServicePart*>(handles);
  return part != nullptr ? &part->Owner() : nullptr;
}

HRESULT HSOBase::RemoveOperand(IUnknown* element) {
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  if (!identity) return E_NOINTERFACE;
  // overallRange_ still covers the removed operand until ComputeHandleRange next runs.
  // FindNearestHandle uses it only as a first rejection and then tests each operand's own range,
  // so the excess costs a walk and gives no false hit.
  store_.Remove(identity.Get());
  return S_OK;
}

HRESULT HSOBase::RemoveAllOperands() {
  store_.RemoveAll();
  return S_OK;
}

int HSOBase::FindOperand(IUnknown* element) {
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  return store_.Find(identity.Get()) != nullptr ? 1 : 0;
}

HRESULT HSOBase::RefreshOperand(IUnknown* element) {
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  if (HsoOperand* operand = store_.Find(identity.Get())) {
    const HRESULT result = RefreshOperandRecord(operand, 1);
    if (FAILED(result)) return result;
  }
  // Loading only grows overallRange_, so it is rebuilt here. A sole operand that moved from x
  // 100..200 to 50..80 would otherwise leave 50..200. This runs for an element that is no operand
  // too, which is not an error.
  return ComputeHandleRange();
}

HRESULT HSOBase::RefreshAllOperands() {
  for (HsoOperand& operand : store_.operands()) {
    // A failure leaves the operands after this one with their earlier records and the overall
    // range not rebuilt.
    const HRESULT result = RefreshOperandRecord(&operand, 1);
    if (FAILED(result)) return result;
  }
  return ComputeHandleRange();
}

HRESULT HSOBase::RefreshOperandRecord(HsoOperand* operand, LONG flag) {
  // In other modes this succeeds without reading, and the records keep what the last read gave
  // them.
  return mode_ == kHandlesShown ? LoadOperandKeyPoints(operand, flag) : S_OK;
}

HRESULT HSOBase::GetOperandCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = store_.count();
  return S_OK;
}

HRESULT HSOBase::SetMode(LONG mode) {
  // Nothing is read or redrawn here; the new mode takes effect at the next refresh or draw.
  mode_ = mode;
  return S_OK;
}

HRESULT HSOBase::SetHandleView(IUnknown* view, LONG) {
  // The pointers are compared as given, not by identity, so another interface of the same view is
  // taken as a new view.
  if (view == nullptr || view == handleView_.Get()) return S_OK;
  handleView_ = host::ComPtr<IUnknown>::Share(view);
  // Asked for again with each new view, so key points are not converted through the former view's
  // graphics.
  handleGraphics_ = host::QueryPtr<IZViewGraphics>(view);
  return ConvertPixelsToWorldQI(view, static_cast<int>(intentZone_), &intentZoneWorld_);
}

HRESULT HSOBase::ComputeHandleRange() {
  // Starting from the empty range is what lets the overall range shrink; it stays empty when there
  // are no operands.
  overallRange_ = kEmptyHandleRange;
  for (const HsoOperand& operand : store_.operands()) GrowHandleRange(&overallRange_, operand.range);
  return S_OK;
}

// The operations the base leaves to the derived objects, or answers plainly.

HRESULT HSOBase::HideHandleMarks(LONG) { return S_OK; }
HRESULT HSOBase::SetHandleCursor(HandleHit*) { return S_OK; }
// S_FALSE passes SUCCEEDED, so a caller that must know whether a drag began has to compare with
// S_OK.
HRESULT HSOBase::BeginDrag(HandleHit*, LONG, LONG, LONG, LONG) { return S_FALSE; }
// Takes down the indicators LocateAtGrab put up; an override that does not call this has to erase
// them itself.
HRESULT HSOBase::EndDynamics(HandleHit*, LONG, LONG, LONG, LONG) { return helper_.EraseIndicators(); }
HRESULT HSOBase::DragStep(HandleHit*, LONG, LONG, LONG, LONG) { return S_OK; }

HRESULT HSOBase::LocateAtGrab(HandleHit* grab, LONG, LONG, LONG, LONG) {
  // Only a grab of a single key point shows indicators. HitTest also reports kWholeElement for a
  // mark of the whole kind, so grabbing such a mark shows none.
  if (grab == nullptr || grab->keyPoint == kWholeElement) return S_OK;
  return helper_.ShowIndicators(handleView_.Get());
}

HRESULT HSOBase::Drop(HandleHit*, LONG, LONG, LONG, LONG) { return S_OK; }
HRESULT HSOBase::HandleRibbonCommand(LONG, LONG) { return S_OK; }

HRESULT HSOBase::UpdateAtCursor(LONG) {
  const HRESULT result = helper_.LocatePending(view_);
  // Success of any kind becomes S_FALSE; only failures pass through unchanged.
  return FAILED(result) ? result : S_FALSE;
}

HRESULT HSOBase::ResetDrag() { return E_NOTIMPL; }
HRESULT HSOBase::ReleaseOperandData() { return E_NOTIMPL; }

HRESULT HSOBase::ResetInference() {
  // When the helper fails to reset, the collector keeps what it has gathered.
  const HRESULT result = helper_.Reset();
  if (FAILED(result)) return result;
  return collector_.Clear();
}

HRESULT HSOBase::CanMoveOperands(LONG, LONG) { return S_FALSE; }
HRESULT HSOBase::GetDynamicPoint(LONG, Point3d*, LONG*) { return E_NOTIMPL; }
HRESULT HSOBase::SetDynamicPoint(LONG, const Point3d*) { return E_NOTIMPL; }

HRESULT HSOBase::ResetDragState() {
  // The fields are cleared before ResetInference, so they are reset even when that fails.
  // dragStarted_, handleStepped_ and grabViewPoint_ are not touched; StartHandleGrab sets the last
  // two at the next grab.
  dragMode_ = 0;
  grabbedElement_.Reset();
  for (LONG& word : dragWords_) word = 0;
  grabbedKeyPoint_ = kWholeElement;
  lastViewPoint_ = {-500, -500};
  return ResetInference();
}

HRESULT HSOBase::DropOperandRelationships() {
  for (const HsoOperand& operand : store_.operands()) {
    // A failure leaves the operands before this one done, the rest as they were, and skips the
    // recompute.
    const HRESULT result = SolveRelationsOfElement(operand.element.Get());
    if (FAILED(result)) return result;
  }
  return Recompute();
}

// The interfaces: thin forwarders.

HSOBase& HSOBase::HandleServicePart::Owner() { return OwnerAs<HSOBase>(); }

HRESULT HSOBase::HandleServicePart::AddOperand(IUnknown* element, const LONG keyPointPair[2]) {
  return Owner().AddOperand(element, keyPointPair);
}
HRESULT HSOBase::HandleServicePart::RemoveOperand(IUnknown* element) { return Owner().RemoveOperand(element); }
HRESULT HSOBase::HandleServicePart::RemoveAllOperands() { return Owner().RemoveAllOperands(); }
HRESULT HSOBase::HandleServicePart::RefreshOperand(IUnknown* element) { return Owner().RefreshOperand(element); }
HRESULT HSOBase::HandleServicePart::RefreshAllOperands() { return Owner().RefreshAllOperands(); }
HRESULT HSOBase::HandleServicePart::GetOperandCount(LONG* count) { return Owner().GetOperandCount(count); }
HRESULT HSOBase::HandleServicePart::SetMode(LONG mode) { return Owner().SetMode(mode); }
HRESULT HSOBase::HandleServicePart::SetHandleView(IUnknown* view, LONG reserved) {
  return Owner().SetHandleView(view, reserved);
}
HRESULT HSOBase::HandleServicePart::SetDocument(IUnknown* document) { return Owner().SetHandleDocument(document); }
HRESULT HSOBase::HandleServicePart::DrawHandles() { return Owner().DrawHandles(); }
HRESULT HSOBase::HandleServicePart::DrawOperandHandles(IUnknown* element) {
  return Owner().DrawOperandHandles(element);
}
HRESULT HSOBase::HandleServicePart::EraseHandles() { return Owner().EraseHandles(); }
HRESULT HSOBase::HandleServicePart::HideHandleMarks(LONG reserved) { return Owner().HideHandleMarks(reserved); }
HRESULT HSOBase::HandleServicePart::HitTest(LONG x, LONG y, HandleHit* out) { return Owner().HitTest(x, y, out); }
HRESULT HSOBase::HandleServicePart::SetHandleCursor(HandleHit* hit) { return Owner().SetHandleCursor(hit); }
HRESULT HSOBase::HandleServicePart::BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) {
  return Owner().BeginDrag(grab, flags, reserved, x, y);
}
HRESULT HSOBase::HandleServicePart::EndDynamics(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) {
  return Owner().EndDynamics(grab, flags, reserved, x, y);
}
HRESULT HSOBase::HandleServicePart::DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) {
  return Owner().DragStep(grab, flags, reserved, x, y);
}
HRESULT HSOBase::HandleServicePart::LocateAtGrab(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) {
  return Owner().LocateAtGrab(grab, flags, reserved, x, y);
}
HRESULT HSOBase::HandleServicePart::Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) {
  return Owner().Drop(grab, flags, reserved, x, y);
}
HRESULT HSOBase::HandleServicePart::HandleRibbonCommand(LONG a, LONG b) { return Owner().HandleRibbonCommand(a, b); }
HRESULT HSOBase::HandleServicePart::UpdateAtCursor(LONG reserved) { return Owner().UpdateAtCursor(reserved); }

HSOBase& HSOBase::DynamicPointPart::Owner() { return OwnerAs<HSOBase>(); }

// The count is not written, so a caller must not read it after this answer.
HRESULT HSOBase::DynamicPointPart::GetCount(LONG*) { return E_NOTIMPL; }

HRESULT HSOBase::DynamicPointPart::GetPoint(LONG index, Point3d* point, LONG* flags, LONG* state) {
  const HRESULT result = Owner().GetDynamicPoint(index, point, flags);
  // The state follows the answer: 0 with the base's E_NOTIMPL, 1 with any success code, S_FALSE
  // included. A caller may pass null when it does not want it.
  if (state != nullptr) *state = SUCCEEDED(result) ? 1 : 0;
  return result;
}

HRESULT HSOBase::DynamicPointPart::SetPoint(LONG index, const Point3d* point) {
  return Owner().SetDynamicPoint(index, point);
}
