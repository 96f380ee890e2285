// ZTargetCmd: places the pinpoint aid's target with the mouse ("Drafting_Target").
// The point snaps to what lies under the cursor, two circles mark it, and a
// click stores it in the precision options and ends the command. It never
// adds anything to the document.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "framework/place/sk_place.h"

class ZTargetCmd : public SkPlace {
  DECLARE_DYNCREATE(ZTargetCmd)

 public:
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  HRESULT InitDefaults() override { return S_OK; }
  HRESULT Restart() override;
  int IsComplete() override { return 0; }
  int IsGeometryValid() override { return hasPoint_; }
  HRESULT FinishElement() override { return S_OK; }
  HRESULT ShowStepPrompt() override;
  HRESULT UpdateDynamics() override;
  HRESULT CreateElement() override { return S_OK; }
  HRESULT ComputeGeometry() override { return E_NOTIMPL; }
  HRESULT ReleaseTemporaryElement() override { return S_OK; }
  HRESULT ResetDisplay() override;
  HRESULT UpdateElement() override;
  HRESULT GetDynamicPoint(LONG, Point3d*, LONG*) override { return E_NOTIMPL; }
  HRESULT SetDynamicPoint(LONG, const Point3d*) override { return E_NOTIMPL; }
  virtual HRESULT ShowTargetPrompt();

 protected:
  void OnTargetMove(UINT flags, POINT point);
  void OnTargetClick(UINT flags, POINT point);
  DECLARE_MESSAGE_MAP()

 private:
  HRESULT ShowTargetMarks(int show);
  HRESULT TargetFromPointer(POINT point);

  GUserText prompt_;
  SkConstraintCollector collector_;
  ZDisplayGType2d targetDisplay_;
  struct MouseMessage {
    UINT flags = 0;
    LONG x = -1;
    LONG y = -1;
  } lastMove_;
  int hasPoint_ = 0;
  Point2d target_ = {};
};
