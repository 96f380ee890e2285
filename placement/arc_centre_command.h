// SkArcCenterCmd: the arc command by centre, start and end ("Arc_Command"
// under its own class identifier). A typed radius puts the start on its
// circle, a typed sweep sets the end; the arc turns the way the pointer
// lies from the start. The profile's pattern commands drive it as a child.
#pragma once

#include "placement/arc_placement.h"

class SkArcCenterCmd : public ArcPlacement {
  DECLARE_DYNCREATE(SkArcCenterCmd)

 public:
  SkArcCenterCmd();

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;

  HRESULT Restart() override;
  int IsComplete() override;
  int IsGeometryValid() override;
  HRESULT FinishElement() override;
  HRESULT ShowStepPrompt() override;
  HRESULT CreateElement() override;
  HRESULT ComputeGeometry() override;
  HRESULT ResetDisplay() override;
  HRESULT UpdateElement() override;
  HRESULT SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count, const int* kinds,
                            const int* controlIds) override;
  HRESULT InputPoint(LONG pointId, double x, double y) override;
  virtual HRESULT ShowPhasePrompt();

  // Phase codes: the key point the pointer moves, 10 the end of a keyed sweep.
  static constexpr int kPhaseCentre = 0;
  static constexpr int kPhaseStart = 1;
  static constexpr int kPhaseEnd = 2;
  static constexpr int kPhaseEndOfSweep = 10;

 protected:
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The start as the arc takes it: on the circle of a keyed radius.
  HRESULT StartOnCircle(Point2d* start) const;
  void TakeClick(Point2d world);
  HRESULT SyncEngineRelations();
  void FollowPointerSense();
  HRESULT DrawConstructionGraphics() override;
  bool RadiusBeforeArc(double* radius) const override;

  // points_ hold the centre, the start and the end.
  int sense_ = 1;
  LONG centreFixRelation_ = 0;
  LONG startFixRelation_ = 0;
};
