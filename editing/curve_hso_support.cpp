// The B-spline handle object base: loading the operand's curve, the selected
// node and the dispatch of a grabbed control point to its move.
#include "editing/curve_hso_support.h"

// A B-spline operand is loaded, edited and released here. LoadElement first releases the curve
// held before, which stores its changes, and then attaches and loads the new one. ProcessKeyPoint
// leaves the target in dynamicPoint_, where the virtual moves read it, and picks the move by the
// kind of control point.
IMPLEMENT_DYNAMIC(HoCurveSupport, HSOBase)

HoCurveSupport::HoCurveSupport() { CurveEditState::Instance().ReleaseHold(); }

HRESULT HoCurveSupport::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = HSOBase::Initialize(document, view, argument);
  nodes_.FreeContinuity();
  return result;
}

HRESULT HoCurveSupport::Activate(LONG flags) {
  const HRESULT result = HSOBase::Activate(flags);
  nodes_.FreeContinuity();
  return result;
}

HRESULT HoCurveSupport::Deactivate(LONG flags) {
  const HRESULT result = HSOBase::Deactivate(flags);
  nodes_.FreeContinuity();
  return result;
}

HRESULT HoCurveSupport::ReleaseOperandData() {
  // Storing comes before Release, which lets the node data go. A failed store is reported, but the
  // curve is released all the same.
  const HRESULT result = nodes_.Store();
  nodes_.Release();
  element_.Reset();
  return result;
}

HRESULT HoCurveSupport::LoadElement(IUnknown* element) {
  HRESULT result = ReleaseOperandData();
  if (SUCCEEDED(result)) result = nodes_.Attach(element);
  if (SUCCEEDED(result)) result = nodes_.LoadFromElement();
  if (FAILED(result)) {
    // element_ was already emptied by the release above, so after a failed load the object holds
    // no element.
    nodes_.Release();
    return result;
  }
  element_ = host::IdentityOf(element);
  return S_OK;
}

void HoCurveSupport::SelectNode(int index) {
  nodes_.SelectNode(index);
  nodes_.MarkNode(nodes_.selectedNode(), nodes_.mode());
  CurveEditState::Instance().EnableNodeStepButtons();
}

void HoCurveSupport::SetModeOnSelected(int mode) {
  nodes_.SetMode(mode);
  CurveEditState::Instance().SetContinuityMode(mode);
  nodes_.MarkNode(nodes_.selectedNode(), mode);
}

HRESULT HoCurveSupport::ProcessKeyPoint(int index, Point2d world) {
  dynamicPoint_ = world;
  if (index != nodes_.rawIndex() || !nodes_.loaded()) return S_OK;
  const int last = nodes_.count() - 1;
  // With a piece step of 3 and 7 poles, 0 and 6 move as ends, 3 as an interior node, and 1, 2, 4
  // and 5 as handles.
  if (!nodes_.IsNode(index)) return MoveHandle(index);
  // A closed curve's last node is its seam, which moves as an end.
  if (index == 0 || index == last) return MoveEndNode(index);
  return MoveInteriorNode(index);
}

HRESULT HoCurveSupport::ProcessKeyPointAsGrabbed(int index, Point2d world) {
  const int grabbed = nodes_.rawIndex();
  nodes_.SetRawIndex(index);
  const HRESULT result = ProcessKeyPoint(index, world);
  // The grabbed index is put back after a failed move too.
  nodes_.SetRawIndex(grabbed);
  return result;
}
