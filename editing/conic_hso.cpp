// The conic handle objects' drags and their construction line.
#include "editing/conic_hso.h"

#include <algorithm>

#include "framework/create/create_elements.h"
#include "framework/document/assoc_helpers.h"
#include "host/curves2d/line2d.h"
#include "host/elements/iz_key_points.h"
#include "host/elements/iz_line2d.h"
#include "host/solve/relation_type_codes.h"

// Drags of conic handles run through the inference helper, entered in StartConicDrag and left in
// Drop. If HoldConstructionLine has made a line, UpdateDriven first moves the pointer's point onto
// the line's ray and then updates the dragged element there. On the drop, relationships inferred
// to the line are discarded before the collector commits. ReleaseOperandData removes the line and
// clears the driven key point.
IMPLEMENT_DYNAMIC(ConicHSO, DragHSO)

namespace {

constexpr LONG kLineStart = 0;
constexpr LONG kLineEnd = 1;

}  // namespace

HRESULT ConicHSO::ReleaseOperandData() {
  drivenKeyPoint_ = kWholeElement;
  HRESULT result = S_OK;
  if (constructionLine_) {
    result = RemoveAssocObjectAndRecompute(constructionLine_.Get());
    // The line is let go even when its removal failed, and the base release still runs; the
    // removal's failure is the one reported.
    constructionLine_.Reset();
  }
  const HRESULT released = DragHSO::ReleaseOperandData();
  return FAILED(result) ? result : released;
}

HRESULT ConicHSO::StartConicDrag(const HandleHit& grab, LONG flags, LONG x, LONG y) {
  const HRESULT started = StartDrag(grab, flags, x, y, OtherGrabs::kNone);
  // S_FALSE also ends here, so the element is held and the helper entered only for a drag that
  // really started.
  if (started != S_OK) return started;
  HoldGrabbed(grab.element);
  return helper_.EnterDrag();
}

HRESULT ConicHSO::Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) {
  const HRESULT result = DragHSO::Drop(grab, flags, reserved, x, y);
  // This runs after a failed drop too, so that the helper does not stay in its drag. The drop's
  // own failure takes precedence.
  const HRESULT left = helper_.LeaveDrag();
  return FAILED(result) ? result : left;
}

HRESULT ConicHSO::HoldConstructionLine(Point2d centre, Point2d through, LONG editedKeyPoint) {
  Line2d record{};
  if (CreateLine2dFromPoints(&record, centre, through) != 0) return E_FAIL;
  IUnknown* line = nullptr;
  HRESULT result = HCreateLine2d(nullptr, &record, nullptr, &line, 1);
  if (FAILED(result)) return result;
  // The line is kept before the first relation is added, so that ReleaseOperandData can still
  // remove it if a later step fails.
  constructionLine_ = host::ComPtr<IUnknown>::Adopt(line);
  drivenKeyPoint_ = editedKeyPoint;
  result = helper_.SetDynamicElement(grabbedElement_.Get());
  LONG id = 0;
  if (SUCCEEDED(result)) result = helper_.AddRelationOn(kRelationFix, line, kLineStart, &id);
  // With its start fixed and its angle held, the line can only change its length, so its free end
  // slides along one ray and takes the connected key point with it.
  if (SUCCEEDED(result)) result = helper_.AddValueRelationOn(kRelationAngle, line, kWholeElement, GetAngleLine2d(&record), &id);
  if (SUCCEEDED(result)) {
    result = helper_.AddRelationBetween(kRelationKeyPointConnection, line, kLineEnd, grabbedElement_.Get(),
                                        editedKeyPoint, &id);
  }
  return result;
}

HRESULT ConicHSO::FollowRay(Point2d* world) {
  const auto line = host::QueryPtr<IZLine2d>(constructionLine_.Get());
  const auto keyPoints = host::QueryPtr<IZKeyPoints>(constructionLine_.Get());
  if (!line || !keyPoints) return E_NOINTERFACE;
  Line2d ray{};
  HRESULT result = line->GetCurve(&ray);
  if (FAILED(result)) return result;
  double along = 0.0;
  // For a ray from (0, 0) towards (10, 0), a pointer at (4, 3) gives (4, 0). One at (-2, 5)
  // projects behind the start and is brought back to (0, 0).
  ProjectPointOnLine2d(&ray, *world, &along);
  // Not behind the centre: the ray starts there.
  EvaluateLine2d(&ray, std::max(along, ray.startParam), world);
  const Point3d end = SetPoint3dFromPoint2d(*world);
  result = NotifyAssocInterfaceChanged(constructionLine_.Get(), &IZKeyPoints::iid);
  if (SUCCEEDED(result)) result = keyPoints->SetKeyPoint(kLineEnd, &end);
  return result;
}

HRESULT ConicHSO::UpdateDriven(Point2d* world) {
  HRESULT result = constructionLine_ ? FollowRay(world) : S_OK;
  if (SUCCEEDED(result)) {
    result = helper_.UpdateAtPoint(handleView_.Get(), handleDocument_, world, &collector_, drivenKeyPoint_);
  }
  if (FAILED(result)) return result;
  return helper_.DrawRelationshipGraphics(handleView_.Get());
}

HRESULT ConicHSO::DiscardLineRelationships() {
  if (!constructionLine_) return S_OK;
  // The second first, so that discarding it leaves the first in its slot.
  for (const int second : {1, 0}) {
    RelationOperand operands[3]{};
    int count = 0;
    HRESULT result = collector_.GetOperands(second, 3, operands, &count);
    if (FAILED(result)) return result;
    bool onLine = false;
    for (int at = 0; at < count; ++at) {
      // One COM object can be reached through different interface pointers, so identities are
      // compared. The operand's reference is released whether or not it matches.
      onLine = onLine || host::IdentityOf(operands[at].element).Get() == constructionLine_.Get();
      if (operands[at].element != nullptr) operands[at].element->Release();
    }
    if (onLine) result = second != 0 ? collector_.DiscardSecond() : collector_.DiscardFirst();
    if (FAILED(result)) return result;
  }
  return S_OK;
}

HRESULT ConicHSO::StepHandle(const HandleHit&, ViewPoint* pointer, Point2d world) {
  if (drivenKeyPoint_ == kWholeElement) return S_OK;
  const HRESULT result = helper_.LocateAt(handleView_.Get(), pointer->x, pointer->y, 1);
  if (FAILED(result)) return result;
  return UpdateDriven(&world);
}

HRESULT ConicHSO::DropHandle(const HandleHit&, LONG x, LONG y, Point2d world) {
  if (drivenKeyPoint_ == kWholeElement) return S_OK;
  HRESULT result = helper_.EraseIndicators();
  if (SUCCEEDED(result)) result = helper_.LocateAt(handleView_.Get(), x, y, 0);
  if (SUCCEEDED(result)) result = UpdateDriven(&world);
  // This has to come before Commit, which would otherwise keep a relationship to a line that is
  // about to be removed.
  if (SUCCEEDED(result)) result = DiscardLineRelationships();
  if (SUCCEEDED(result)) result = collector_.Commit(view_, 0);
  return result;
}
