// The curve ribbon's buttons as the B-spline handle object carries them out:
// open and close the curve, step to the previous or next node, and set the
// continuity mode of the selected node.
#include "editing/bsp_curve_hso.h"

// A curve button either changes only settings in the node data and the shared CurveEditState, or
// also edits the loaded curve and then runs FinishEdit. FinishEdit draws the handles, writes the
// node data back and recomputes, stopping at the first failure, so a failed draw leaves the curve
// unwritten. HandleRibbonCommand picks the action by button, and ApplyModeToSelected reshapes a
// node by replaying a handle move under the new mode.
HRESULT HdlSvcObjectBspCurve2D::FinishEdit() {
  HRESULT result = DrawHandles();
  if (SUCCEEDED(result)) result = nodes_.WriteBack();
  if (SUCCEEDED(result)) result = Recompute();
  return result;
}

HRESULT HdlSvcObjectBspCurve2D::ApplyModeToSelected(int mode) {
  const int node = nodes_.selectedNode();
  SetModeOnSelected(mode);
  // The mode is already recorded at this point; a curve without handles has nothing to realign, so
  // success is returned.
  if (node == kNoNode || !nodes_.loaded() || nodes_.PieceStep() < 2) return S_OK;
  const int handle = node == 0 ? 1 : node - 1;
  if (handle >= nodes_.count()) return S_OK;
  // The handle is moved to where it already is, so that MoveHandle lines up the opposite one under
  // the new mode. With a piece step of 3, node 3 replays handle 2 and realigns pole 4.
  return ProcessKeyPointAsGrabbed(handle, nodes_.pole(handle));
}

HRESULT HdlSvcObjectBspCurve2D::HandleRibbonCommand(LONG controlId, LONG) {
  CurveEditState& state = CurveEditState::Instance();
  if (!element_ && !store_.operands().empty()) {
    const HRESULT loaded = LoadElement(store_.operands().front().element.Get());
    if (FAILED(loaded)) return loaded;
    nodes_.SyncSelected();
  }
  const int selected = nodes_.selectedNode();
  switch (controlId) {
    case kCurveOpenButton: {
      const bool wasClosed = nodes_.IsCurveClosed() != 0;
      nodes_.SetClosed(0);
      state.SetClosed(0);
      // The next grab of a node opens the curve there.
      if (wasClosed) nodes_.SetOpenRequest(1);
      return S_OK;
    }
    case kCurveClosedButton: {
      const bool wasClosed = nodes_.IsCurveClosed() != 0;
      nodes_.SetClosed(1);
      state.SetClosed(1);
      // An open request still pending is withdrawn and the poles stay as they are.
      if (nodes_.openRequest() != 0) {
        nodes_.SetOpenRequest(0);
        return S_OK;
      }
      if (wasClosed || !nodes_.loaded()) return S_OK;
      HRESULT result = nodes_.Close();
      if (FAILED(result)) return result;
      // The old index may lie past the closed curve's last pole: 12 with 10 poles is capped to 9,
      // which NodeOf then turns into a node.
      if (selected != kNoNode) SelectNode(nodes_.NodeOf(std::min(selected, nodes_.count() - 1)));
      return FinishEdit();
    }
    case kCurvePreviousNodeButton:
    case kCurveNextNodeButton: {
      if (selected == kNoNode || !nodes_.loaded()) return S_OK;
      int node = controlId == kCurveNextNodeButton ? nodes_.NextNode(selected) : nodes_.PreviousNode(selected);
      if (node < 0) node = 0;
      const std::vector<int>& continuity = nodes_.continuity();
      // The node's own mode must be set before SelectNode, which marks the node with the current
      // mode; otherwise it would take over the mode of the node just left.
      if (static_cast<std::size_t>(node) < continuity.size()) nodes_.SetMode(continuity[static_cast<std::size_t>(node)]);
      SelectNode(node);
      state.SetContinuityMode(nodes_.mode());
      return DrawHandles();
    }
    case kCurveTangentButton:
    case kCurveSmoothButton: {
      const int mode = controlId == kCurveTangentButton ? kContinuityTangent : kContinuitySmooth;
      if (selected == kNoNode) {
        nodes_.SetMode(mode);
        state.SetContinuityMode(mode);
        nodes_.MarkAll(mode);
      } else {
        const HRESULT moved = ApplyModeToSelected(mode);
        if (FAILED(moved)) return moved;
      }
      return FinishEdit();
    }
    case kCurveCornerButton:
      if (selected == kNoNode) {
        nodes_.SetMode(kContinuityCorner);
        state.SetContinuityMode(kContinuityCorner);
        nodes_.MarkAll(kContinuityCorner);
      } else {
        // A corner leaves its handles free, so no pole moves and FinishEdit is not needed.
        SetModeOnSelected(kContinuityCorner);
      }
      return S_OK;
    default:
      return S_FALSE;
  }
}
