// SkCirCmd: the circle command ("Circle_Command"), started with "3PT",
// "CENTER" or "TANGENT". The circle is a real element from the moment its
// geometry can be computed and serves as its own rubber band; the radius
// can be typed into the ribbon, which locks it.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "framework/strokes/drag_assist.h"
#include "host/elements/iz_circle2d.h"
#include "host/elements/iz_key_points.h"
#include "placement/placement_command.h"
#include "placement/geometry/circle_geometry.h"
#include "placement/pointer_input.h"

class SkCirCmd : public PlacementCommand {
  DECLARE_DYNCREATE(SkCirCmd)

 public:
  SkCirCmd();
  ~SkCirCmd() override;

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
  HRESULT GetDynamicPoint(LONG index, Point3d* point, LONG* flags) override;
  HRESULT SetDynamicPoint(LONG index, const Point3d* point) override;
  HRESULT SetRibbonTemplate(IUnknown* document, HINSTANCE resources, int templateId, int count, const int* kinds,
                            const int* controlIds) override;
  HRESULT SetPromptIds(int count, const int* stringIds) override;
  HRESULT InputPoint(LONG pointId, double x, double y) override;
  HRESULT SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) override;
  HRESULT CancelPlacement() override;
  virtual HRESULT ShowPhasePrompt();

  // Phase codes: they choose the prompt and double as the key point ids the
  // inference moves through the command's dynamic point.
  static constexpr int kPhaseCentre = 0;
  static constexpr int kPhasePointOnCircle = 5;
  static constexpr int kPhaseFirstPoint = 6;
  static constexpr int kPhaseSecondPoint = 7;
  static constexpr int kPhaseThirdPoint = 8;
  static constexpr int kPhaseTangentEnd = 9;
  static constexpr int kPhaseThirdPointOfRadius = 10;

 protected:
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnRButtonUp(WPARAM keyFlags, LPARAM point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CircleInput Input() const;
  bool AssistEngaged() const;
  bool ThreePointKind() const;
  // A repeated point: the second on the first, the third on either.
  bool IsDuplicateOfEarlier(int step) const;
  void StoreClick(Point2d world);
  HRESULT BindKeyPointSource();
  void UnbindKeyPointSource();
  HRESULT RegisterEngineRelations();
  HRESULT RecentreOnThirdPoint();
  HRESULT FollowTangentEnd();
  HRESULT TangentEndTarget(Point2d* target);
  HRESULT TakeKeyedRadius(int controlId);
  HRESULT LockRadiusRelations();
  HRESULT UnlockRadiusRelations();
  void ShowRadiusFields(int withFocus);
  HRESULT DrawConstructionGraphics();
  void ClearConstructionGraphics();
  HRESULT CreateRadiusDimension();

  int mode_ = kCircleThreePoints;
  int stepIndex_ = 0;
  int accepted_[3] = {};
  int given_[3] = {};
  Point2d points_[3] = {};
  int phase_ = kPhaseFirstPoint;
  Ellipse2d circle_ = {};
  double radius_ = 0.0;
  int radiusLocked_ = 0;
  LONG radiusRelation_ = 0;
  LONG secondPointRelation_ = 0;
  LONG firstPointRelation_ = 0;
  SkConstraintCollector collectors_[3];
  // Tangent mode: continues the element the first point lies on.
  SkDragAssist assist_;
  IZCircle2d* circleInterface_ = nullptr;  // held while the circle exists
  IZKeyPoints* keyPoints_ = nullptr;       // held while the command moves a key point
  ZDisplayGType2d construction_;
  GUserText prompts_[8];
  static constexpr int kDiameterKind = 0;
  static constexpr int kRadiusKind = 1;
  ValueField fields_[2];
  int indicatorsShown_ = 0;
  int startOnCurve_ = 0;
  LastPointerMessage lastPointer_;
};
