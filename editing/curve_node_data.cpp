// Loading a B-spline element into its Bezier form, writing the form back
// after an edit, and the handle records and pole moves in view pixels.
#include "editing/curve_node_data.h"

#include "framework/document/assoc_helpers.h"
#include "framework/locate/view_conversions.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/bspline_bezier.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/iz_key_points.h"
#include "host/relations/relations_api.h"

namespace {

KeyPointRecord PlainRecord(ViewPoint position, LONG kind) {
  KeyPointRecord record{};
  record.position = position;
  record.kind = kind;
  record.linkFlag = 1;
  // A first link of -1 means the record hangs on no other; BuildKeyPointRecords overwrites it for
  // the handles of the selected node.
  record.related[0] = -1;
  return record;
}

// Clamped, with every interior knot order - 1 times: the form itself, which
// is copied as it is (converting it again would cost a knot insertion each).
bool IsBezierForm(const BspCurve2d& curve) {
  const int order = curve.order;
  const double* knots = curve.knots;
  if (curve.knotCount != curve.poleCount + order || (curve.poleCount - 1) % (order - 1) != 0) return false;
  for (int i = 1; i < order; ++i) {
    if (knots[i] != knots[0] || knots[curve.knotCount - 1 - i] != knots[curve.knotCount - 1]) return false;
  }
  for (int i = order; i < curve.poleCount; i += order - 1) {
    for (int j = 1; j < order - 1; ++j) {
      if (knots[i + j] != knots[i]) return false;
    }
    // Neighbouring groups of knots must differ, or a piece between them would have no length.
    if (knots[i] == knots[i - 1]) return false;
  }
  return knots[curve.poleCount] != knots[curve.poleCount - 1];
}

}  // namespace

CurveNodeData::~CurveNodeData() { Free(); }

void CurveNodeData::Reset() {
  Free();
  FreeContinuity();
  closed_ = 0;
  currentIndex_ = 0;
  selectedNode_ = kNoNode;
  rawIndex_ = -1;
  mode_ = kContinuityTangent;
  openRequest_ = 0;
}

HRESULT CurveNodeData::Attach(IUnknown* element) {
  Release();
  if (element == nullptr) return S_OK;
  host::ComPtr<IZBSplineCurve2d> curve = host::QueryPtr<IZBSplineCurve2d>(element);
  if (!curve) return E_NOINTERFACE;
  // The identity pointer is kept because FillContinuity compares elements by address, and COM
  // guarantees equal addresses only for an object's IUnknown.
  element_ = host::IdentityOf(element);
  curve_ = std::move(curve);
  return S_OK;
}

HRESULT CurveNodeData::Load(const BspCurve2d& source) {
  const long long order = source.order;
  const long long poles = source.poleCount;
  if (order < 2 || order > poles) return E_INVALIDARG;
  // Room for one Bezier piece per possible knot span, neighbours sharing a pole: order 4 with 7
  // poles gives 3 * 4 + 1 = 13. The operands are long long so that the product can't overflow
  // before the limit is tested.
  const long long size = (order - 1) * (poles - order + 1) + 1;
  if (size > kLargestBezierPoleCount) return E_INVALIDARG;
  // The old form is written and freed only after the source has passed its checks, so a source
  // refused above leaves the current edit in place.
  HRESULT result = Store();
  if (FAILED(result)) return result;
  BspCurve2d bezier{};
  if (IsBezierForm(source)) {
    if (CopyBspCurve2dData(&source, &bezier) != 0) return E_FAIL;
  } else if (AllocBspCurve2dData(&bezier, static_cast<int>(size), source.order, source.knotCount) != 0) {
    return E_FAIL;
  } else if (ConvertBspCurve2dToBezier(&source, &bezier) != 0) {
    FreeBspCurve2dData(&bezier);
    return E_FAIL;
  }
  // The member takes over the arrays of the local record, which is therefore not freed here.
  // loaded_ must be set before the calls below, because IsCurveClosed and count() answer 0 without
  // it, and closed_ must be set before the continuity is measured at the seam.
  bezier_ = bezier;
  loaded_ = true;
  changed_ = false;
  closed_ = IsCurveClosed();
  CurveEditState::Instance().SetClosed(closed_);
  FillContinuity();
  return S_OK;
}

HRESULT CurveNodeData::LoadFromElement() {
  if (!curve_) return E_FAIL;
  BspCurve2d* fetched = nullptr;
  HRESULT result = curve_->GetCurve(&fetched);
  if (FAILED(result)) return result;
  result = Load(*fetched);
  // Load works on its own copy, so the fetched curve is freed whether loading succeeded or not.
  FreeBspCurve2d(fetched);
  return result;
}

HRESULT CurveNodeData::WriteBack() {
  if (!loaded_ || !changed_ || !curve_) return S_OK;
  HRESULT result = NotifyAssocInterfaceChanged(element_.Get(), &IZBSplineCurve2d::iid);
  if (SUCCEEDED(result)) result = curve_->SetCurve(&bezier_);
  // The flag falls only after a successful write, so a later WriteBack tries again after a
  // failure.
  if (SUCCEEDED(result)) changed_ = false;
  return result;
}

// The form is freed whatever the write returned; a caller that goes on using it calls WriteBack
// instead.
HRESULT CurveNodeData::Store() {
  const HRESULT result = WriteBack();
  Free();
  return result;
}

// Drops unwritten changes too. A second call does nothing, so Store, Release and the destructor
// can each call it.
void CurveNodeData::Free() {
  if (!loaded_) return;
  FreeBspCurve2dData(&bezier_);
  bezier_ = {};
  loaded_ = false;
  changed_ = false;
}

void CurveNodeData::Release() {
  Free();
  curve_.Reset();
  element_.Reset();
}

int CurveNodeData::IsCurveClosed() const {
  if (!loaded_ || !curve_) return 0;
  int closed = 0;
  if (IsClosedBspCurve2d(&bezier_, &closed) != 0) return 0;
  // Form 1 is what RebuildThrough sets on a curve it opens. The curve counts as open only if the
  // library finds it not closed and the form is 1.
  return closed == 1 || bezier_.form != 1 ? 1 : 0;
}

// Takes one record per pole in pole order, so a record's position in the list is its pole index.
// The first failing query ends the build with its error, leaving the records made so far in the
// list.
HRESULT CurveNodeData::BuildKeyPointRecords(IUnknown* view, std::vector<KeyPointRecord>* records) const {
  records->clear();
  const int n = count();
  records->reserve(static_cast<std::size_t>(n));
  const auto keyPoints = host::QueryPtr<IZKeyPoints>(element_.Get());
  LONG elementCount = 0;
  if (keyPoints && FAILED(keyPoints->GetCount(&elementCount))) elementCount = 0;
  // One question for the whole curve first: mostly nothing holds any pole.
  LONG anyHeld = 0;
  if (elementCount > 0) {
    std::vector<LONG> all(static_cast<std::size_t>(elementCount));
    for (LONG i = 0; i < elementCount; ++i) all[static_cast<std::size_t>(i)] = i;
    const HRESULT asked = IsKeyPointConstrained(element_.Get(), elementCount, all.data(), &anyHeld);
    if (FAILED(asked)) return asked;
  }
  for (int j = 0; j < n; ++j) {
    // The element's own key point behind the control point: all of them once
    // the element holds this form, else only its two ends.
    LONG elementIndex = -1;
    if (elementCount == n) {
      elementIndex = j;
    } else if (j == 0 || j == n - 1) {
      elementIndex = j == 0 ? 0 : elementCount - 1;
    }
    LONG type = kKeyPointOrdinary;
    LONG held = 0;
    if (elementIndex >= 0 && keyPoints) {
      Point3d unused{};
      HRESULT result = keyPoints->GetKeyPoint(elementIndex, &unused, nullptr, nullptr, &type);
      // The separate question for each pole is put only when the one for the whole curve found
      // something held.
      if (SUCCEEDED(result) && anyHeld != 0) result = IsKeyPointConstrained(element_.Get(), 1, &elementIndex, &held);
      if (FAILED(result)) return result;
    }
    ViewPoint position{};
    const Point2d world = pole(j);
    const HRESULT converted = ConvertWorldToViewQI(view, &world, &position);
    if (FAILED(converted)) return converted;
    const int node = NodeOf(j);
    const bool ofSelected = selectedNode_ != kNoNode && IsSameNode(node, selectedNode_);
    // Kind 0 remains for the selected node and its handles. With 10 poles of order 4 and node 3
    // selected, poles 2, 3 and 4 keep 0, nodes 0, 6 and 9 are whole, and the other handles are
    // hidden. What the element says about a key point comes before the selection.
    LONG kind = 0;
    if (held != 0 || type == kKeyPointWhole) {
      kind = kKeyPointMarkWhole;
    } else if (type == kKeyPointHidden) {
      kind = kKeyPointMarkHidden;
    } else if (!ofSelected) {
      kind = IsNode(j) ? kKeyPointMarkWhole : kKeyPointMarkHidden;
    }
    KeyPointRecord record = PlainRecord(position, kind);
    if (ofSelected && !IsNode(j)) {
      // At a closed seam the handle is linked to the node at its own end: with node 0 selected out
      // of 10 poles, pole 8 is linked to 9.
      record.related[0] = node;
      record.related[1] = -1;
    }
    records->push_back(record);
  }
  return S_OK;
}

HRESULT CurveNodeData::SetPoleFromViewPoint(IUnknown* view, int index, ViewPoint point) {
  if (!loaded_ || index < 0 || index > count() - 1) return E_INVALIDARG;
  const Point2d before = pole(index);
  Point2d world = before;
  const HRESULT result = ConvertViewToWorldQI(view, &point, &world);
  if (FAILED(result)) return result;
  // A pole set where it is changes nothing the element must be told about.
  if (world.x == before.x && world.y == before.y) return S_OK;
  // Only this pole moves. Neighbouring handles and the continuity values stay as they are, so
  // keeping a node smooth is up to the caller.
  if (SetPoleBspCurve2d(&bezier_, index, world) != 0) return E_FAIL;
  changed_ = true;
  return S_OK;
}

HRESULT CurveNodeData::NodeOfPoint(Point2d world, LONG* node) const {
  *node = 0;
  if (!curve_) return S_OK;
  return curve_->GetBspCurveNodeAtPoint(world.x, world.y, node);
}
