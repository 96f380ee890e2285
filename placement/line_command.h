// SkLineCmd: the line command ("Line_Command"). Lines by two clicks, or by a
// start and a typed length and angle; each line goes on from the last one's
// end until the chain comes back to its start. Inferred relationships bind
// to the new line; typed values hold it while it follows the pointer.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "framework/strokes/drag_assist.h"
#include "host/elements/iz_line2d.h"
#include "placement/geometry/line_chain.h"
#include "placement/placement_command.h"
#include "placement/pointer_input.h"

class SkLineCmd : public PlacementCommand {
  DECLARE_DYNCREATE(SkLineCmd)

 public:
  SkLineCmd();
  ~SkLineCmd() override;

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
  HRESULT SetStartConnection(IUnknown* previous, double x, double y, int keyPoint) override;
  HRESULT CancelPlacement() override;

 protected:
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnRButtonUp(WPARAM keyFlags, LPARAM point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // A click at world point click, which the pointer gave at pixel.
  void TakeClickAt(UINT flags, Point2d click, POINT pixel);
  void RemoveEngineRelations();
  void FollowDragDirection();
  HRESULT HoldKeyedValue(LONG kind, double value, LONG* relation, int locked);
  HRESULT AddAxisRelationship(bool altHeld);
  HRESULT CreateKeyedDimensions();
  HRESULT ContinueFromLine(bool altHeld);
  HRESULT DrawConstruction();
  void ClearConstruction();

  LastPointerMessage lastPointer_;
  int strokeMode_ = 0;
  int step_ = 0;
  // A line started on an arc, circle, ellipse or B-spline continues it
  // tangentially; one started on a line, perpendicularly.
  SkDragAssist assist_;
  double length_ = 0.0;
  int lengthLocked_ = 0;
  LONG lengthRelation_ = 0;
  LONG startRelation_ = 0;
  LONG endRelation_ = 0;
  double angle_ = 0.0;  // radians
  int angleLocked_ = 0;
  LONG angleRelation_ = 0;
  int accepted_[2] = {};
  int given_[2] = {};
  LONG inferEndPoints_ = 0;
  LONG inferHorizontalVertical_ = 0;
  Point2d points_[2] = {};
  SkConstraintCollector collectors_[2];
  GUserText prompts_[3];
  Line2d line_ = {};
  LineChain chain_;
  IZLine2d* lineInterface_ = nullptr;  // held while the line exists
  ZDisplayGType2d construction_;
  static constexpr int kLengthKind = 0;
  static constexpr int kAngleKind = 1;
  ValueField fields_[2];
};
