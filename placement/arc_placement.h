// ArcPlacement: what the two arc commands (by three points or tangent, and
// by centre) share on top of the placement base: three data points, a
// radius and a sweep that a typed value locks, the arc element serving as
// its own rubber band, its construction graphics and finishing it.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "host/elements/iz_arc2d.h"
#include "placement/geometry/arc_geometry.h"
#include "placement/placement_command.h"
#include "placement/pointer_input.h"

class ArcPlacement : public PlacementCommand {
 public:
  ~ArcPlacement() override;

  HRESULT Deactivate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  void GetResourceInstance(HINSTANCE* instance) override;
  HRESULT InitDefaults() override;
  HRESULT UpdateDynamics() override;
  HRESULT ReleaseTemporaryElement() override;
  HRESULT SetPromptIds(int count, const int* stringIds) override;
  HRESULT CancelPlacement() override;

 protected:
  // The base's start, the default prompts and both ribbons.
  HRESULT InitializeArc(IUnknown* document, IUnknown* view, const char* argument, const CLSID& commandClass);
  // A new arc: no point, no keyed value; the fields show so.
  void ResetArc();
  // The engine forgets what it held of the arc and its points.
  HRESULT ResetArcDisplay();
  void ShowFields(int withFocus);
  // The keyed values become dimensions of the finished arc.
  HRESULT DimensionKeyedValues();
  // The finished arc is handed over and the command starts the next one;
  // an earlier failure, else the recompute's, is answered.
  HRESULT EndFinishedArc(HRESULT result);
  // A press at the first point, with no other point and nothing keyed, may
  // start a free-hand stroke.
  void OnLButtonDown(UINT flags, POINT point);
  // The stroke under way ends: true when it was placed as an arc.
  bool PlaceArcStroke(UINT flags);
  // The recognised arc, when a stroke's arc is being placed.
  bool TakeStrokeArc();
  // A stroke's arc takes the relationships of the stroke's ends.
  HRESULT RelateStrokeArc();
  virtual HRESULT DrawConstructionGraphics() = 0;
  void ClearConstructionGraphics();
  // What the radius field shows while there is no arc yet; false: nothing.
  virtual bool RadiusBeforeArc(double* radius) const;

  int stepIndex_ = 0;
  int accepted_[3] = {};
  int given_[3] = {};
  Point2d points_[3] = {};
  int phase_ = 0;
  Arc2d arc_ = {};
  double radius_ = 0.0;
  int radiusLocked_ = 0;
  LONG radiusRelation_ = 0;
  double sweep_ = 0.0;  // radians
  int sweepLocked_ = 0;
  LONG sweepRelation_ = 0;
  SkConstraintCollector collectors_[3];
  IZArc2d* arcInterface_ = nullptr;  // held while the arc exists
  ZDisplayGType2d construction_;
  GUserText prompts_[5];
  static constexpr int kRadiusKind = 0;
  static constexpr int kSweepKind = 1;
  static constexpr int kCompanionKind = 2;  // follows the sweep field, takes no value
  ValueField fields_[3];
  int fromStroke_ = 0;  // 1 while a recognised stroke's arc is placed
  int indicatorsShown_ = 0;
  LastPointerMessage lastPointer_;
};
