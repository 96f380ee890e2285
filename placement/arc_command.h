// SkArcCmd: the arc command ("Arc_Command") by three points ("3PT": start,
// end, a point on the arc) or leaving an element at its start ("TANGENT",
// tangentially or at a right angle). The arc is a real element from the
// moment its geometry can be computed and serves as its own rubber band; a
// typed radius or sweep locks it. The line-and-arc chain drives it.
#pragma once

#include "framework/strokes/drag_assist.h"
#include "host/elements/iz_key_points.h"
#include "placement/arc_placement.h"

class SkArcCmd : public ArcPlacement {
  DECLARE_DYNCREATE(SkArcCmd)

 public:
  SkArcCmd();
  ~SkArcCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;

  HRESULT Restart() override;
  int IsComplete() override;
  int IsGeometryValid() override;
  HRESULT FinishElement() override;
  HRESULT ShowStepPrompt() override;
  HRESULT CreateElement() override;
  HRESULT ComputeGeometry() override;
  HRESULT ReleaseTemporaryElement() override;
  HRESULT ResetDisplay() override;
  HRESULT UpdateElement() override;
  HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags) override;
  HRESULT SetDynamicPoint(LONG index, const Point3d* point) override;
  HRESULT SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count, const int* kinds,
                            const int* controlIds) override;
  HRESULT InputPoint(LONG pointId, double x, double y) override;
  HRESULT SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) override;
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
  void ShowSweepControls(int command);
  void EnableSweepControls(BOOL on);
  HRESULT DrawConstructionGraphics() override;
  HRESULT CommitCollectors();

  int mode_ = kModeThreePoints;
  // points_ hold the start, the end and the through point.
  LONG fixRelation_ = 0;
  LONG startFixRelation_ = 0;
  LONG throughRelation_ = 0;
  int reoriented_ = 0;
  int nearEnd_ = 0;
  LONG startRelationType_ = 0;
  SkDragAssist assist_;
  IZKeyPoints* keyPoints_ = nullptr;  // held while the command moves a key point
};
