// The boundary handle object: outline hits take the fill point, whose drag
// shows the fill cursor and re-seeds the fill at the drop.
#include "editing/boundary_hso.h"

#include <algorithm>

#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "framework/create/create_boundary.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/iz_boundary2d.h"
#include "platform/com/task_memory.h"

// Hit tests boundaries by their nearest loop and turns a drag of the fill point into a new fill
// position. HitTest decides which key point a hit stands for, BeginDrag notes a fill point grab in
// grabbedKeyPoint_, and StepHandle and DropHandle do nothing unless that note is there. The
// boundary itself is changed only at the drop; the steps before it touch just the cursor, with
// fillCursorShown_ carrying its state from step to drop.
IMPLEMENT_DYNCREATE(HdlSvcObjectBoundary2D, DragHSO)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectBoundary2D, RUNTIME_CLASS(HdlSvcObjectBoundary2D)};

constexpr LONG kFillPoint = 0;
constexpr LONG kMoveHandle = 1;
constexpr int kFillCursor = 1566;

// The distance of the nearest loop.
HRESULT DistanceToLoops(IUnknown* element, Point2d world, double* distance) {
  const auto boundary = host::QueryPtr<IZBoundary2d>(element);
  if (!boundary) return E_NOINTERFACE;
  TypedCurve2dList* loops = nullptr;
  HRESULT result = boundary->GetBoundaryLoops(&loops);
  if (FAILED(result)) return result;
  bool measured = false;
  for (std::int32_t loop = 0; SUCCEEDED(result) && loop < loops->count; ++loop) {
    const TypedCurve2d& curve = loops->curves[loop];
    double away = 0.0;
    result = DistanceToCurve(curve.curve, static_cast<CurveKind>(curve.kind & 0xFF), world, &away);
    // The first loop sets the distance and later ones can only lower it: loops at 4, 2.5 and 3
    // give 4, then 2.5, then 2.5.
    if (SUCCEEDED(result)) *distance = measured ? std::min(*distance, away) : away;
    measured = true;
  }
  // The data inside the list goes first, then the list's own memory. The loop above ends on a
  // failure instead of returning, so this is reached then too.
  FreeTypedCurve2dData(kCurveKindList, loops);
  CoTaskMemFree(loops);
  // With no loops *distance was never set, so success must not be reported.
  if (SUCCEEDED(result) && !measured) result = E_FAIL;
  return result;
}

}  // namespace

HdlSvcObjectBoundary2D::HdlSvcObjectBoundary2D() = default;

HRESULT HdlSvcObjectBoundary2D::HitTest(LONG x, LONG y, HandleHit* out) {
  const BodyHitQuery query{&IZBoundary2d::iid, EqualBodies::kLaterWins, kFillPoint};
  const HRESULT result = HitHandleOrBody(*this, handleView_.Get(), query, x, y, DistanceToLoops, out);
  // With handles shown, a hit on the move handle is passed on as a grab of the whole element, so
  // the drag moves the boundary.
  if (SUCCEEDED(result) && mode_ == kHandlesShown && out->keyPoint == kMoveHandle) out->keyPoint = kWholeElement;
  return result;
}

HRESULT HdlSvcObjectBoundary2D::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  // Any answer but S_OK, a success code such as S_FALSE included, ends here without a held
  // element.
  const HRESULT started = StartDrag(*grab, flags, x, y, OtherGrabs::kBodies);
  if (started != S_OK) return started;
  HoldGrabbed(grab->element);
  if (mode_ == kHandlesShown && grab->keyPoint == kFillPoint) grabbedKeyPoint_ = kFillPoint;
  return S_OK;
}

HRESULT HdlSvcObjectBoundary2D::StepHandle(const HandleHit&, ViewPoint*, Point2d) {
  // The cursor is loaded on the first step only; later steps return at once.
  if (grabbedKeyPoint_ != kFillPoint || fillCursorShown_) return S_OK;
  // The cursor shown before is kept by the command, and put back at the drop.
  if (FAILED(LoadCommandCursor(kFillCursor))) return E_FAIL;
  fillCursorShown_ = true;
  return S_OK;
}

HRESULT HdlSvcObjectBoundary2D::DropHandle(const HandleHit&, LONG, LONG, Point2d world) {
  if (grabbedKeyPoint_ != kFillPoint) return S_OK;
  const HRESULT restored = fillCursorShown_ ? RestoreCursor() : S_OK;
  // Cleared even if restoring failed, so the next drag loads the cursor again. After such a
  // failure the fill point stays where it was.
  fillCursorShown_ = false;
  if (FAILED(restored)) return restored;
  // A boundary removed from the operands during the drag is let alone.
  return grabbedElement_ ? SetBoundary2dFillPoint(grabbedElement_.Get(), &world) : S_OK;
}
