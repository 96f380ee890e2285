// SkPntCmd: the point command ("Point_Command"). A click places a point at
// the pointer, snapped by the inference; a typed X or Y holds the point on a
// guide line through it, and typing both places the point at once.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "host/elements/iz_line2d.h"
#include "host/elements/iz_point2d.h"
#include "placement/placement_command.h"
#include "placement/geometry/point_guide.h"
#include "placement/pointer_input.h"

class SkPntCmd : public PlacementCommand {
  DECLARE_DYNCREATE(SkPntCmd)

 public:
  SkPntCmd();
  ~SkPntCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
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
  virtual HRESULT ShowPointPrompt();

  static constexpr int kXField = 1184;
  static constexpr int kYField = 1189;

 protected:
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  HRESULT DrawGuides(int show);
  HRESULT HoldOnGuide(LONG* onGuide, LONG* fixed);
  void SetPointFromPointer(Point2d pointer);

  IZPoint2d* pointInterface_ = nullptr;  // held while the point exists
  IUnknown* guide_ = nullptr;            // never filed: only the inference sees it
  PointLocks locks_;
  int accepted_ = 0;
  Point2d point_ = {};
  Point2d pointGeometry_ = {};
  GUserText prompt_;
  SkConstraintCollector collector_;
  ZDisplayGType2d construction_;
};
