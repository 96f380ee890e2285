// HdlSvcObjectBspCurve2D: the handle object of B-spline curves
// ("BspCurve2d_HSO"). A selected curve shows its nodes and the selected
// node its two handles; a node drag moves it with its handles, a handle drag
// reshapes the node under the continuity mode, and the curve ribbon's
// buttons open or close the curve, step between nodes and set the mode.
#pragma once

#include "editing/curve_hso_support.h"

class HdlSvcObjectBspCurve2D : public HoCurveSupport {
  DECLARE_DYNCREATE(HdlSvcObjectBspCurve2D)

 public:
  HdlSvcObjectBspCurve2D();

  HRESULT Activate(LONG flags) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;
  HRESULT RemoveOperand(IUnknown* element) override;
  HRESULT RemoveAllOperands() override;
  HRESULT HitTest(LONG x, LONG y, HandleHit* out) override;
  HRESULT BeginDrag(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT DragStep(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT Drop(HandleHit* grab, LONG flags, LONG reserved, LONG x, LONG y) override;
  HRESULT HandleRibbonCommand(LONG controlId, LONG unused) override;
  HRESULT ResetDrag() override;
  HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags) override;
  HRESULT SetDynamicPoint(LONG index, const Point3d* point) override;
  HRESULT LoadOperandKeyPoints(HsoOperand* operand, LONG extra) override;
  // With handles hidden the operand has no records and adds nothing to the handle range.
  HRESULT StoreKeyPoints(HsoOperand* operand, int count) override;
  HRESULT RefreshOperandRecord(HsoOperand* operand, LONG flag) override;

 protected:
  HRESULT MoveInteriorNode(int node) override;
  HRESULT MoveHandle(int handle) override;
  HRESULT MoveEndNode(int node) override;

 private:
  // The grabbed element's curve in the node data, loaded when another's is.
  HRESULT LoadGrabbed();
  bool IsIndexDrag() const;
  // The inference at the first or last control point, through this object's points.
  HRESULT InferAtEnd(Point2d world);
  // The view pixel of control point index, and the move of one to a pixel.
  HRESULT PixelOf(int index, ViewPoint* pixel) const;
  // Where the dynamic point puts the node, and how far that is from it in pixels.
  HRESULT NodeMove(int node, ViewPoint* target, LONG* dx, LONG* dy) const;
  HRESULT SetPole(int index, ViewPoint pixel);
  // The handle after the selected node (control point 1 for node 0), moved
  // onto itself so the opposite one takes the mode.
  HRESULT ApplyModeToSelected(int mode);
  // The end of an undoable step: the curve written back and recomputed.
  HRESULT FinishEdit();

  // 1 once Shift has lowered the mode in this drag.
  int shiftStep_ = 0;
  ViewPoint dragPixel_{0, 0};
};
