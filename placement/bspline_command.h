// SkBspCurveCmd: the B-spline curve command ("BspCurve_Command"). The user
// clicks the points a cubic curve passes through and ends it with the right
// button; the curve is a real element from its second point on and serves as
// its own rubber band. The ribbon chooses an open or a closed curve, and the
// choice holds for the next run in the same process. A free-hand stroke from
// the first point becomes one smooth curve.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "framework/strokes/drag_assist.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "placement/geometry/bspline_points.h"
#include "placement/placement_command.h"
#include "placement/pointer_input.h"

class SkBspCurveCmd : public PlacementCommand {
  DECLARE_DYNCREATE(SkBspCurveCmd)

 public:
  SkBspCurveCmd();
  ~SkBspCurveCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  HRESULT InitDefaults() override;
  HRESULT Restart() override;
  int IsComplete() override;
  int IsGeometryValid() override;
  HRESULT FinishElement() override;
  HRESULT ShowStepPrompt() override;
  HRESULT UpdateDynamics() override;
  HRESULT CreateElement() override;
  HRESULT ComputeGeometry() override;
  HRESULT ReleaseTemporaryElement() override;
  HRESULT ResetDisplay() override;
  HRESULT UpdateElement() override;
  HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags) override;
  HRESULT SetDynamicPoint(LONG index, const Point3d* point) override;
  HRESULT SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) override;

  // The ribbon's two radio buttons.
  static constexpr int kOpenButton = 1210;
  static constexpr int kClosedButton = 1217;

 protected:
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnRButtonUp(WPARAM keyFlags, LPARAM point);
  void OnOpenCurve();
  void OnClosedCurve();
  DECLARE_MESSAGE_MAP()

 private:
  // The curve starts on an element whose continuation the drag decided:
  // *tangent is the way the curve leaves its first point.
  bool LeavesAlongContinuation(UnitVector2d* tangent) const;
  void ChooseClosed(int closed);
  void ShowChoice();
  void FreeCurve();
  HRESULT DrawConstructionGraphics();
  void ClearConstructionGraphics();

  BsplinePointList points_;
  // The curve being placed; its data is this command's alone.
  BspCurve2d curve_ = {};
  int closed_ = 0;
  // Set by the right button with enough points, or for a recognised stroke.
  int finished_ = 0;
  int strokeMode_ = 0;
  // A creation the host refused is reported once, not on every move after.
  int creationFailed_ = 0;
  // The first point as the inference snapped it at the press.
  Point2d pressPoint_ = {};
  ViewPoint pressPixel_ = {};
  // The start point's relationships, and the moving point's.
  SkConstraintCollector collectors_[2];
  // Tangent or perpendicular to the element the first point lies on.
  SkDragAssist assist_;
  IZBSplineCurve2d* curveInterface_ = nullptr;  // held while the curve exists
  ZDisplayGType2d construction_;
  GUserText prompts_[2];
  LastPointerMessage lastPointer_;
};
