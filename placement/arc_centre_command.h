// SkArcCenterCmd: the arc command by centre, start and end ("Arc_Command"
// under its own class identifier). A typed radius puts the start on its
// circle, a typed sweep sets the end; the arc turns the way the pointer
// lies from the start. The profile's pattern commands drive it as a child.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "host/elements/iz_arc2d.h"
#include "placement/geometry/arc_geometry.h"
#include "placement/placement_command.h"
#include "placement/pointer_input.h"

class SkArcCenterCmd : public PlacementCommand {
  DECLARE_DYNCREATE(SkArcCenterCmd)

 public:
  SkArcCenterCmd();
  ~SkArcCenterCmd() override;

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
  HRESULT SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count, const int* kinds,
                            const int* controlIds) override;
  HRESULT SetPromptIds(int count, const int* stringIds) override;
  HRESULT InputPoint(LONG pointId, double x, double y) override;
  HRESULT CancelPlacement() override;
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
  void ShowFields(int withFocus);
  HRESULT DrawConstructionGraphics();
  void ClearConstructionGraphics();

  int stepIndex_ = 0;
  int accepted_[3] = {};
  int given_[3] = {};
  Point2d points_[3] = {};  // centre, start, end
  int phase_ = kPhaseCentre;
  Arc2d arc_ = {};
  int sense_ = 1;
  double radius_ = 0.0;
  int radiusLocked_ = 0;
  LONG radiusRelation_ = 0;
  double sweep_ = 0.0;
  int sweepLocked_ = 0;
  LONG sweepRelation_ = 0;
  LONG centreFixRelation_ = 0;
  LONG startFixRelation_ = 0;
  SkConstraintCollector collectors_[3];
  IZArc2d* arcInterface_ = nullptr;  // held while the arc exists
  ZDisplayGType2d construction_;
  GUserText prompts_[5];
  static constexpr int kRadiusKind = 0;
  static constexpr int kSweepKind = 1;
  ValueField fields_[2];
  int indicatorsShown_ = 0;
  LastPointerMessage lastPointer_;
};
