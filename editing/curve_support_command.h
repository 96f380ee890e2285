// SkCurveSupport: the base of the one-click commands that edit a selected
// B-spline's nodes. It loads the last selected B-spline into its node data,
// shows the node marks and the curve's panel (its buttons disabled: only the
// click acts), and on a click near the curve lets the subclass change the
// nodes, writes the curve back in its Bezier form and ends.
#pragma once

#include "editing/curve_node_data.h"
#include "framework/display/display_handles.h"
#include "framework/modify/sk_modify.h"

class SkCurveSupport : public SkModify {
  DECLARE_DYNAMIC(SkCurveSupport)

 public:
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT OnViewChange(LONG first, LONG second, LONG third) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  // The last selected B-spline, passing over elements of other kinds.
  HRESULT LoadFromSelection() override;
  HRESULT Reset() override;
  // Writes an edited curve back and lets go of it.
  HRESULT ReleaseSelection() override;
  HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags) override;
  HRESULT SetDynamicPoint(LONG index, const Point3d* point) override;
  int GetContextMenuIndex() override;

  const CurveNodeData& nodes() const { return nodes_; }

 protected:
  // promptId: the string that tells the user where to click.
  explicit SkCurveSupport(int promptId);

  // The node change at a point on the curve; S_FALSE when nothing changed.
  virtual HRESULT EditAt(Point2d world) = 0;
  // After the element changed its nodes: the curve loaded again, with the
  // node at control point `index` selected and marked with the mode.
  HRESULT ReloadSelecting(int index);

  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

  CurveNodeData nodes_;

 private:
  HRESULT ShowNodes(bool shown);
  // Whether the world point lies within the intent zone of the curve.
  HRESULT IsNearCurve(Point2d world, bool* near);
  HRESULT HandleClick(Point2d world);

  ZDisplayHandles marks_;
  COLORREF handleColour_ = 0;
  GUserText prompt_{};
  ViewPoint lastPointer_{-1, -1};
  Point2d dynamicPoint_{0.0, 0.0};
};
