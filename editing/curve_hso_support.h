// HoCurveSupport: the handle object base of B-spline curves. It holds the
// curve of the operand last loaded in its Bezier form, keeps the selected
// node and its continuity mode, and sends a grabbed control point to the
// move that fits it: an interior node, an end node or a handle.
#pragma once

#include "editing/curve_node_data.h"
#include "editing/hso_base.h"

class HoCurveSupport : public HSOBase {
  DECLARE_DYNAMIC(HoCurveSupport)

 public:
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  // Writes a changed curve back to its element and lets go of it.
  HRESULT ReleaseOperandData() override;

  const CurveNodeData& nodes() const { return nodes_; }

 protected:
  HoCurveSupport();

  // The operand's curve into the node data (a changed one written back first).
  HRESULT LoadElement(IUnknown* element);
  void SelectNode(int index);
  // Sets the mode, and the edit state's, and marks the selected node with it.
  void SetModeOnSelected(int mode);
  // Moves the control point index to the world point when it is the one grabbed.
  HRESULT ProcessKeyPoint(int index, Point2d world);
  // The same for a control point not grabbed, as if it were.
  HRESULT ProcessKeyPointAsGrabbed(int index, Point2d world);

  // The moves, in view pixels, of the grabbed node or handle (the dynamic point).
  virtual HRESULT MoveInteriorNode(int node) = 0;
  virtual HRESULT MoveHandle(int handle) = 0;
  virtual HRESULT MoveEndNode(int node) = 0;

  CurveNodeData nodes_;
  host::ComPtr<IUnknown> element_;
};
