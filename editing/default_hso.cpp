// The default handle object: key points set straight on the element, and
// body drags found through the members of the element under the pointer.
#include "editing/default_hso.h"

#include <vector>

#include "framework/command/catalogue_factory.h"
#include "framework/locate/sk_locator.h"
#include "host/zassoc/objects.h"

// A hit test asks the base first and, when that finds no element, looks among the members of the
// element located under the pointer, so an operand that is part of a larger element can still be
// grabbed. BeginDrag then holds the grabbed operand and its key point number, and the steps and
// the drop set that key point through IZKeyPoints. A body grab holds no element here, as the
// shared drag moves the operands. Without a held element the handle steps change nothing and still
// succeed.
IMPLEMENT_DYNCREATE(HdlSvcObjectDefault2D, DragHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectDefault2D, RUNTIME_CLASS(HdlSvcObjectDefault2D)};

constexpr int kAcceptTopLevel = 2;
// Key point 0 stays until the release.
constexpr LONG kKeyPointMovedAtDrop = 0;

}  // namespace

HdlSvcObjectDefault2D::HdlSvcObjectDefault2D() = default;

HRESULT HdlSvcObjectDefault2D::HitTest(LONG x, LONG y, HandleHit* out) {
  const HRESULT result = HSOBase::HitTest(x, y, out);
  if (FAILED(result) || out->element != nullptr) return result;
  return HitMember(x, y, out);
}

HRESULT HdlSvcObjectDefault2D::HitMember(LONG x, LONG y, HandleHit* out) {
  SkMultiLocator locator;
  HRESULT result = locator.LocateAtPoint(handleView_.Get(), kAcceptTopLevel, x, y, intentZone_);
  unsigned topLevel = 0;
  if (SUCCEEDED(result)) result = locator.CountHitsAtLevel(0, &topLevel);
  if (FAILED(result) || topLevel == 0) return result;
  LocateHit first{};
  int next = 0;
  result = locator.FindHitAtLevel(0, 0, &next, &first);
  if (FAILED(result)) return result;
  // When counting fails or gives 0, taken stays 0, so the loop below has nothing to release and
  // nothing can be found.
  unsigned count = 0;
  result = locator.CountMemberHits(&first, 0, &count);
  std::vector<LocateHit> members(count);
  unsigned taken = 0;
  int cursor = -1;
  if (SUCCEEDED(result) && count > 0) result = locator.GetMemberHits(&first, 0, count, members.data(), &taken, &cursor, -1);
  ReleaseHitElement(&first);
  IUnknown* found = nullptr;
  // The loop runs on after a match because each hit taken must still be released; the null test on
  // found keeps the first match.
  for (unsigned member = 0; member < taken; ++member) {
    const host::ComPtr<IUnknown> identity = host::IdentityOf(members[member].element);
    if (found == nullptr && FindOperand(identity.Get()) != 0) found = identity.Get();
    ReleaseHitElement(&members[member]);
  }
  // The failure is reported only here, once the hits have been released.
  if (FAILED(result)) return result;
  // The store holds the operand, so the borrowed pointer outlives the hit.
  if (found != nullptr) *out = HandleHit{found, kWholeElement, intentZone_ * 0.5};
  // With no operand among the members, out keeps the null element the base hit test left in it.
  return S_OK;
}

HRESULT HdlSvcObjectDefault2D::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  // An element held from an earlier drag goes before StartDrag can refuse, so a refused grab
  // leaves nothing for the steps to act on.
  ReleaseOperandData();
  const HRESULT started = StartDrag(*grab, flags, x, y, OtherGrabs::kNone);
  if (started != S_OK || grab->keyPoint == kWholeElement || mode_ != kHandlesShown) return started;
  const HsoOperand* operand = store_.Find(host::IdentityOf(grab->element).Get());
  // The key point number must index the operand's records: with 3 records, 0 to 2 pass and 3 gives
  // S_FALSE with nothing held.
  if (operand == nullptr || grab->keyPoint < 0 ||
      static_cast<std::size_t>(grab->keyPoint) >= operand->records.size()) {
    return S_FALSE;
  }
  HoldGrabbed(grab->element);
  grabbedKeyPoint_ = grab->keyPoint;
  return S_OK;
}

HRESULT HdlSvcObjectDefault2D::SetGrabbedKeyPoint(const HandleHit& grab, Point2d world) {
  // Another key point than the one grabbed, or an element removed from the
  // operands during the drag, is let alone.
  if (grab.keyPoint != grabbedKeyPoint_ || !grabbedElement_) return S_OK;
  const auto keyPoints = host::QueryPtr<IZKeyPoints>(grabbedElement_.Get());
  if (!keyPoints) return E_NOINTERFACE;
  // The element is marked as modified before the change, and a failed marking leaves the key point
  // where it was.
  HRESULT result = MarkAssocObjectModified(grabbedElement_.Get(), &IZKeyPoints::iid);
  const Point3d at = SetPoint3dFromPoint2d(world);
  if (SUCCEEDED(result)) result = keyPoints->SetKeyPoint(grabbedKeyPoint_, &at);
  return result;
}

HRESULT HdlSvcObjectDefault2D::StepHandle(const HandleHit& grab, ViewPoint*, Point2d world) {
  // The S_OK for key point 0 lets DragStep count the step as done and advance the last view point,
  // although the element has not changed yet.
  return grab.keyPoint == kKeyPointMovedAtDrop ? S_OK : SetGrabbedKeyPoint(grab, world);
}

HRESULT HdlSvcObjectDefault2D::DropHandle(const HandleHit& grab, LONG, LONG, Point2d world) {
  return SetGrabbedKeyPoint(grab, world);
}
