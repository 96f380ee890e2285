// The B-spline handle object: the records of the selected node and its
// handles, the hit test, and the drags of nodes, handles and bodies.
#include "editing/bsp_curve_hso.h"

#include "editing/hso_body_hit.h"
#include "framework/command/catalogue_factory.h"
#include "framework/locate/view_conversions.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/iz_key_points.h"

// Edits B-spline curves by their control points. A drag runs from HitTest through BeginDrag and
// DragStep to Drop, while nodes_ holds the loaded curve of element_, which may be another operand
// than grabbedElement_; LoadGrabbed brings the two together before an index is used. A grab of the
// whole element moves all operands and reloads the curve, whereas an index drag works on nodes_
// and ends with a write back and a commit. The continuity mode is kept both in nodes_ and in the
// shared CurveEditState, so code that picks a node sets both.
IMPLEMENT_DYNCREATE(HdlSvcObjectBspCurve2D, HoCurveSupport)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_HdlSvcObjectBspCurve2D, RUNTIME_CLASS(HdlSvcObjectBspCurve2D)};

// A point the element computes no position for.
constexpr LONG kNoDynamicPoint = 0x8000;

HRESULT DistanceToElementCurve(IUnknown* element, Point2d world, double* distance) {
  const auto curve = host::QueryPtr<IZBSplineCurve2d>(element);
  if (!curve) return E_NOINTERFACE;
  BspCurve2d* fetched = nullptr;
  HRESULT result = curve->GetCurve(&fetched);
  if (SUCCEEDED(result)) result = DistanceToCurve(fetched, kCurveKindBspline, world, distance);
  // Reached after a failed measurement too, so the fetched curve is freed on both paths.
  FreeBspCurve2d(fetched);
  return result;
}

// Each visible mark adds a rectangle of no size at its pixel. If all marks are hidden, the result
// stays kEmptyHandleRange.
RECT RangeOfShownMarks(const std::vector<KeyPointRecord>& records) {
  RECT range = kEmptyHandleRange;
  for (const KeyPointRecord& record : records) {
    if (record.kind == kKeyPointMarkHidden) continue;
    GrowHandleRange(&range, RECT{record.position.x, record.position.y, record.position.x, record.position.y});
  }
  return range;
}

// Goes down one mode but stops at kContinuitySmooth: two above it becomes one above it, and smooth
// stays smooth.
int LoweredMode(int mode) { return mode > kContinuitySmooth ? mode - 1 : kContinuitySmooth; }

}  // namespace

HdlSvcObjectBspCurve2D::HdlSvcObjectBspCurve2D() = default;

HRESULT HdlSvcObjectBspCurve2D::Activate(LONG flags) {
  const HRESULT result = HoCurveSupport::Activate(flags);
  if (FAILED(result)) return result;
  return ResetDrag();
}

HRESULT HdlSvcObjectBspCurve2D::OnViewChange(LONG, LONG, LONG) { return S_OK; }

HRESULT HdlSvcObjectBspCurve2D::ResetDrag() {
  CurveEditState::Instance().ReleaseHold();
  return ResetDragState();
}

// An operand that goes takes its loaded curve and any grab on it along.
HRESULT HdlSvcObjectBspCurve2D::RemoveOperand(IUnknown* element) {
  // COM objects can be compared reliably only by their IUnknown identity, since two interface
  // pointers to one object may differ.
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  HRESULT result = S_OK;
  if (identity && identity.Get() == element_.Get()) result = ReleaseOperandData();
  if (identity && identity.Get() == grabbedElement_.Get()) grabbedElement_.Reset();
  // The operand is removed even if releasing its data failed; the first failure is the one
  // reported.
  const HRESULT removed = HoCurveSupport::RemoveOperand(element);
  return FAILED(result) ? result : removed;
}

HRESULT HdlSvcObjectBspCurve2D::RemoveAllOperands() {
  // The loaded curve is released before the operands go, and a failure here doesn't keep them from
  // being removed.
  const HRESULT result = ReleaseOperandData();
  grabbedElement_.Reset();
  const HRESULT removed = HoCurveSupport::RemoveAllOperands();
  return FAILED(result) ? result : removed;
}

HRESULT HdlSvcObjectBspCurve2D::GetDynamicPoint(LONG, Point3d*, LONG* flags) {
  if (flags != nullptr) *flags = kNoDynamicPoint;
  return E_FAIL;
}

// Accepts the point and drops it, so a caller that sets one gets success while the curve stays as
// it is.
HRESULT HdlSvcObjectBspCurve2D::SetDynamicPoint(LONG, const Point3d*) { return S_OK; }

HRESULT HdlSvcObjectBspCurve2D::LoadOperandKeyPoints(HsoOperand* operand, LONG) {
  // Loading is skipped when nodes_ already holds this operand's curve, as it does when
  // RefreshOperandRecord has just loaded it.
  if (operand->element.Get() != element_.Get() || !nodes_.loaded()) {
    const HRESULT loaded = LoadElement(operand->element.Get());
    if (FAILED(loaded)) return loaded;
  }
  std::vector<KeyPointRecord> records;
  const HRESULT result = nodes_.BuildKeyPointRecords(handleView_.Get(), &records);
  if (FAILED(result)) return result;
  operand->records = std::move(records);
  operand->keyPointIndexes.resize(operand->records.size());
  for (std::size_t index = 0; index < operand->keyPointIndexes.size(); ++index) {
    // Record i stands for control point i, so the key point HitTest reports can be used directly
    // as an index into nodes_.
    operand->keyPointIndexes[index] = static_cast<LONG>(index);
  }
  operand->range = RangeOfShownMarks(operand->records);
  operand->ClassifyRecords();
  // The overall range is only widened here, by this operand's visible marks.
  GrowHandleRange(&overallRange_, operand->range);
  return S_OK;
}

HRESULT HdlSvcObjectBspCurve2D::StoreKeyPoints(HsoOperand* operand, int) {
  operand->records.clear();
  operand->keyPointIndexes.clear();
  operand->range = kEmptyHandleRange;
  operand->ClassifyRecords();
  return S_OK;
}

// Reloads the curve, brings the selection and mode into line with the shared state, and then
// either builds the records or empties them, depending on whether handles are shown.
HRESULT HdlSvcObjectBspCurve2D::RefreshOperandRecord(HsoOperand* operand, LONG flag) {
  HRESULT result = LoadElement(operand->element.Get());
  if (FAILED(result)) return result;
  CurveEditState& state = CurveEditState::Instance();
  nodes_.SyncSelected();
  nodes_.SetMode(state.continuityMode());
  // A pair of -1 and -1 means no pick was recorded; one other value is enough to count as a pick.
  const bool picked = operand->keyPointPair[0] != -1 || operand->keyPointPair[1] != -1;
  if (operand->records.empty() && nodes_.selectedNode() == kNoNode && picked) {
    // A curve just selected: the node nearest to where it was picked.
    const ViewPoint pick{operand->keyPointPair[0], operand->keyPointPair[1]};
    Point2d world{0.0, 0.0};
    LONG k = 0;
    result = ConvertViewToWorldQI(handleView_.Get(), &pick, &world);
    if (SUCCEEDED(result)) result = nodes_.NodeOfPoint(world, &k);
    if (FAILED(result)) return result;
    // The mode of a node just picked is its own continuity, as for a node just grabbed.
    const int node = nodes_.NodeIndexOfNumber(k);
    // The cast turns a negative node into a huge number, so this one test rejects indexes below
    // zero as well as those past the end.
    if (static_cast<std::size_t>(node) < nodes_.continuity().size()) {
      nodes_.SetMode(nodes_.continuity()[static_cast<std::size_t>(node)]);
      state.SetContinuityMode(nodes_.mode());
    }
    SelectNode(node);
  }
  if (mode_ == kHandlesShown) return LoadOperandKeyPoints(operand, flag);
  return StoreKeyPoints(operand, static_cast<int>(operand->records.size()));
}

HRESULT HdlSvcObjectBspCurve2D::HitTest(LONG x, LONG y, HandleHit* out) {
  if (out == nullptr) return E_POINTER;
  *out = HandleHit{nullptr, kWholeElement, 0.0};
  HsoOperand* operand = nullptr;
  LONG record = 0;
  double distance = 0.0;
  // Handles are tried before the outline, so a control point lying on the curve wins over the
  // curve's body.
  const HRESULT result = FindNearestHandle(ViewPoint{x, y}, &operand, &record, &distance);
  if (FAILED(result)) return result;
  // Every mark of a curve, filled or not, is a control point the user can grab.
  if (operand != nullptr) {
    *out = HandleHit{operand->element.Get(), operand->keyPointIndexes[static_cast<std::size_t>(record)], distance};
    return S_OK;
  }
  const BodyHitQuery query{&IZBSplineGeometry2d::iid, EqualBodies::kLaterWins, kWholeElement};
  return HitHandleOrBody(*this, handleView_.Get(), query, x, y, DistanceToElementCurve, out);
}

// Makes sure that nodes_ describes the grabbed element, reloading only when it holds another curve
// or none. With nothing grabbed it gives S_FALSE, which still passes a SUCCEEDED test.
HRESULT HdlSvcObjectBspCurve2D::LoadGrabbed() {
  if (!grabbedElement_) return S_FALSE;
  if (grabbedElement_.Get() == element_.Get() && nodes_.loaded()) return S_OK;
  const HRESULT result = LoadElement(grabbedElement_.Get());
  if (SUCCEEDED(result)) nodes_.SyncSelected();
  return result;
}

bool HdlSvcObjectBspCurve2D::IsIndexDrag() const {
  return mode_ == kHandlesShown && grabbedElement_ && grabbedKeyPoint_ != kWholeElement;
}

// Starts as a whole-element grab and becomes an index drag only after every check has passed.
// Callers must pass the same grab on to DragStep and Drop, because those read its key point as
// well as grabbedKeyPoint_.
HRESULT HdlSvcObjectBspCurve2D::BeginDrag(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  if (store_.count() == 0) return S_FALSE;
  grabbedElement_.Reset();
  // Only an element among the operands is held; for any other, grabbedElement_ stays null and no
  // index drag can start.
  if (FindOperand(grab->element) != 0) grabbedElement_ = host::IdentityOf(grab->element);
  grabbedKeyPoint_ = kWholeElement;
  dragStarted_ = 1;
  lastViewPoint_ = {x, y};
  const ViewPoint pointer{x, y};
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorldQI(handleView_.Get(), &pointer, &world);
  // Alt drops the operands' relationships unless Shift is held as well.
  if (SUCCEEDED(result) && (flags & kDragAlt) != 0 && (flags & kDragShift) == 0) result = DropOperandRelationships();
  shiftStep_ = 0;
  if (FAILED(result) || mode_ != kHandlesShown || grab->keyPoint == kWholeElement || !grabbedElement_) return result;
  result = LoadGrabbed();
  if (FAILED(result)) return result;
  int index = static_cast<int>(grab->keyPoint);
  // An index outside the curve leaves grabbedKeyPoint_ at kWholeElement while the grab keeps its
  // own value, so the steps neither move the body nor a control point.
  if (index < 0 || index >= nodes_.count()) return S_OK;
  result = helper_.SetDynamicElement(grabbedElement_.Get());
  if (FAILED(result)) return result;
  int node = nodes_.NodeOf(index);
  if (nodes_.IsCurveClosed() != 0 && nodes_.openRequest() != 0) {
    result = nodes_.OpenAt(node, world);
    if (FAILED(result)) return result;
    // The drag goes on with the new end of the now open curve.
    index = node != 0 ? nodes_.count() - 1 : 0;
    grab->keyPoint = index;
    // Forces the branch below, so the new end is selected with its own continuity.
    node = kNoNode;
  }
  grabbedKeyPoint_ = index;
  nodes_.SetRawIndex(index);
  // A newly grabbed node brings its own continuity as the mode; grabbing the node already selected
  // keeps the mode now set.
  if (node == kNoNode || !nodes_.IsSameNode(node, nodes_.selectedNode())) {
    const int mode = nodes_.continuity().empty() ? nodes_.mode() : nodes_.continuity()[static_cast<std::size_t>(index)];
    nodes_.SetMode(mode);
    CurveEditState::Instance().SetContinuityMode(mode);
    SelectNode(index);
  }
  return S_OK;
}

HRESULT HdlSvcObjectBspCurve2D::InferAtEnd(Point2d world) {
  const int index = static_cast<int>(grabbedKeyPoint_);
  // Only the two ends look for relationships: with 7 control points, indexes 0 and 6.
  if (index != 0 && index != nodes_.count() - 1) return S_OK;
  const auto keyPoints = host::QueryPtr<IZKeyPoints>(grabbedElement_.Get());
  if (!keyPoints) return E_NOINTERFACE;
  HRESULT result = keyPoints->SetDynamicPointSource(DynamicPointInterface());
  // The point is only asked for its relationships: the drag does not snap.
  Point2d probe = world;
  if (SUCCEEDED(result)) result = helper_.UpdateAtPoint(handleView_.Get(), handleDocument_, &probe, &collector_, index);
  // Withdrawn even if the update failed, so the element isn't left using this object's points
  // after the call.
  const HRESULT withdrawn = keyPoints->SetDynamicPointSource(nullptr);
  return FAILED(result) ? result : withdrawn;
}

HRESULT HdlSvcObjectBspCurve2D::DragStep(HandleHit* grab, LONG flags, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  if (store_.count() == 0) return S_FALSE;
  // A step on the same pixel has nothing to move and is skipped.
  if (x == lastViewPoint_.x && y == lastViewPoint_.y) return S_OK;
  const ViewPoint pointer{x, y};
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorldQI(handleView_.Get(), &pointer, &world);
  if (FAILED(result)) return result;
  // Letting go of Shift arms it again, so the next press within the same drag lowers the mode once
  // more.
  if ((flags & kDragShift) == 0) shiftStep_ = 0;
  if (grab->keyPoint == kWholeElement) {
    // Operands move by the step since the last point: from (100, 50) to (104, 47) is 4 right and 3
    // up in view pixels. The reload follows because nodes_ would otherwise keep the old positions.
    result = MoveOperands(lastViewPoint_.x, lastViewPoint_.y, x, y);
    if (SUCCEEDED(result) && element_) result = LoadElement(element_.Get());
    if (FAILED(result)) return result;
    bodyPoint_ = world;
  } else if (IsIndexDrag()) {
    result = LoadGrabbed();
    const int index = static_cast<int>(grabbedKeyPoint_);
    if (SUCCEEDED(result) && index < nodes_.count()) {
      result = helper_.LocateAt(handleView_.Get(), x, y, 1);
      if (SUCCEEDED(result)) {
        SelectNode(index);
        // shiftStep_ limits this to once per press; without it, each step with Shift held would
        // lower the mode further.
        if ((flags & kDragShift) != 0 && shiftStep_ == 0) {
          shiftStep_ = 1;
          SetModeOnSelected(LoweredMode(nodes_.mode()));
        }
        result = ProcessKeyPoint(index, world);
      }
      if (SUCCEEDED(result)) result = InferAtEnd(world);
      if (SUCCEEDED(result)) result = helper_.DrawRelationshipGraphics(handleView_.Get());
    }
    if (FAILED(result)) return result;
  }
  // The next step is measured from here, so this must come after the move that used the old point.
  lastViewPoint_ = pointer;
  return S_OK;
}

HRESULT HdlSvcObjectBspCurve2D::Drop(HandleHit* grab, LONG, LONG, LONG x, LONG y) {
  if (grab == nullptr) return E_POINTER;
  // Cleared before the operand check, so the drag counts as over even when no operands are left.
  dragStarted_ = 0;
  if (store_.count() == 0) return S_FALSE;
  const ViewPoint pointer{x, y};
  Point2d world{0.0, 0.0};
  HRESULT result = ConvertViewToWorldQI(handleView_.Get(), &pointer, &world);
  if (SUCCEEDED(result) && grab->keyPoint == kWholeElement) {
    result = MoveOperands(lastViewPoint_.x, lastViewPoint_.y, x, y);
    if (SUCCEEDED(result) && element_) result = LoadElement(element_.Get());
  } else if (SUCCEEDED(result) && IsIndexDrag()) {
    result = LoadGrabbed();
    const int index = static_cast<int>(grabbedKeyPoint_);
    if (SUCCEEDED(result) && index < nodes_.count()) {
      result = helper_.EraseIndicators();
      if (SUCCEEDED(result)) result = helper_.LocateAt(handleView_.Get(), x, y, 0);
      if (SUCCEEDED(result)) result = InferAtEnd(world);
      if (SUCCEEDED(result)) result = helper_.DrawRelationshipGraphics(handleView_.Get());
      // The control point is processed again at the release position, after the inference there,
      // so the curve written back ends where the pointer was let go.
      if (SUCCEEDED(result)) result = ProcessKeyPoint(index, world);
      if (SUCCEEDED(result)) {
        SelectNode(index);
        // A corner dropped straight and even is smooth (or tangent) again.
        const int measured = nodes_.ContinuityAt(nodes_.selectedNode(), kContinuityThresholdDegrees);
        if (nodes_.mode() == kContinuityCorner && measured != kContinuityCorner) SetModeOnSelected(measured);
        // The relationships bind to the key point of the curve as written.
        result = nodes_.WriteBack();
      }
      if (SUCCEEDED(result)) result = collector_.CommitWithOperand(view_, grabbedElement_.Get(), index, 0);
    }
  }
  if (SUCCEEDED(result)) result = ResetInference();
  // Runs after a failed drop as well, so the loaded curve and the grab don't carry over into the
  // next drag. The drop's own failure is reported ahead of one from this release.
  const HRESULT released = ReleaseOperandData();
  grabbedElement_.Reset();
  return FAILED(result) ? result : released;
}
