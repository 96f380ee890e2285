// SkArcCmd: the arc command ("Arc_Command") by three points ("3PT": start,
// end, a point on the arc) or leaving an element at its start ("TANGENT",
// tangentially or at a right angle). The arc is a real element from the
// moment its geometry can be computed and serves as its own rubber band; a
// typed radius or sweep locks it. The line-and-arc chain drives it.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "framework/strokes/drag_assist.h"
#include "host/elements/iz_arc2d.h"
#include "host/elements/iz_key_points.h"
#include "placement/geometry/arc_geometry.h"
#include "placement/placement_command.h"
#include "placement/pointer_input.h"

class SkArcCmd : public PlacementCommand {
  DECLARE_DYNCREATE(SkArcCmd)

 public:
  SkArcCmd();
  ~SkArcCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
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
  HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags) override;
  HRESULT SetDynamicPoint(LONG index, const Point3d* point) override;
  HRESULT SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count, const int* kinds,
                            const int* controlIds) override;
  HRESULT SetPromptIds(int count, const int* stringIds) override;
  HRESULT InputPoint(LONG pointId, double x, double y) override;
  HRESULT SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) override;
  HRESULT CancelPlacement() override;
  virtual HRESULT ShowPhasePrompt();

  enum Mode : int { kModeThreePoints = 1, kModeTangent = 2 };
  // Phase codes: they choose the prompt and double as the key point ids the
  // inference moves through the command's dynamic point.
  static constexpr int kPhaseStart = 1;
  static constexpr int kPhaseEnd = 2;
  static constexpr int kPhaseTangentEnd = 10;
  static constexpr int kPhaseEndOfRadius = 14;
  static constexpr int kPhaseThroughOfRadius = 15;

 protected:
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  bool AssistEngaged() const;
  // Three-point mode, or tangent mode with the start on nothing to leave.
  bool ThreePointKind() const;
  void TakeClick(Point2d world);
  void TakeClickAt(Point2d world, POINT pixel);
  bool ClassifyPointer();
  HRESULT BindKeyPointSource();
  void UnbindKeyPointSource();
  HRESULT RegisterEngineRelations();
  HRESULT WriteArc();
  HRESULT FollowTangentEnd();
  HRESULT TangentEndTarget(Point2d* target);
  HRESULT InferTangentEnd(Point2d* target, LONG* ok);
  HRESULT MirrorAcrossAnchor();
  HRESULT TurnTowardsPointer();
  HRESULT LockRadius();
  HRESULT LockSweep();
  void ShowFields(int withFocus);
  void ShowSweepControls(int command);
  void EnableSweepControls(BOOL on);
  HRESULT DrawConstructionGraphics();
  void ClearConstructionGraphics();
  HRESULT CommitCollectors();

  int mode_ = kModeThreePoints;
  int stepIndex_ = 0;
  int accepted_[3] = {};
  int given_[3] = {};
  Point2d points_[3] = {};  // start, end, through
  int phase_ = kPhaseStart;
  Arc2d arc_ = {};
  double radius_ = 0.0;
  int radiusLocked_ = 0;
  LONG radiusRelation_ = 0;
  double sweep_ = 0.0;
  int sweepLocked_ = 0;
  LONG sweepRelation_ = 0;
  LONG fixRelation_ = 0;
  LONG startFixRelation_ = 0;
  LONG throughRelation_ = 0;
  int reoriented_ = 0;
  int nearEnd_ = 0;
  LONG startRelationType_ = 0;
  SkConstraintCollector collectors_[3];
  SkDragAssist assist_;
  IZArc2d* arcInterface_ = nullptr;   // held while the arc exists
  IZKeyPoints* keyPoints_ = nullptr;  // held while the command moves a key point
  ZDisplayGType2d construction_;
  GUserText prompts_[5];
  static constexpr int kRadiusKind = 0;
  static constexpr int kSweepKind = 1;
  static constexpr int kCompanionKind = 2;
  ValueField fields_[3];
  int indicatorsShown_ = 0;
  LastPointerMessage lastPointer_;
};
