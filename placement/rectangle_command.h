// SkRectCmd: the rectangle command ("Rectangle_Command"): a first corner,
// the end of the first side (width and rotation) and a point giving the
// height and its side. Width, height and angle can be typed and lock; Shift
// makes a square; the machine-wide "DropGeometry" switch drops each new
// rectangle into four lines.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "host/elements/iz_rectangle2d.h"
#include "placement/placement_command.h"
#include "placement/pointer_input.h"
#include "placement/geometry/rectangle_geometry.h"

class SkRectCmd : public PlacementCommand {
  DECLARE_DYNCREATE(SkRectCmd)

 public:
  SkRectCmd();
  ~SkRectCmd() override;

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
  HRESULT CancelPlacement() override;
  virtual HRESULT ShowPhasePrompt();

 protected:
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  LRESULT OnRButtonUp(WPARAM keyFlags, LPARAM point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The typed value of a field kind (width, height, angle) and its lock.
  struct KeyedValue {
    double* value;
    int* locked;
  };
  KeyedValue ValueOf(int kind);
  // The field kind of a control id, or -1.
  int KindOf(int controlId) const;
  bool OnFirstCorner() const;
  HRESULT DropIntoLines();
  HRESULT CreateKeyedDimensions();
  HRESULT DrawConstruction();
  HRESULT DrawSideGuide();
  void ClearConstruction();

  int strokeMode_ = 0;
  int stepIndex_ = 0;
  int accepted_[3] = {};
  int given_[3] = {};
  // Points, typed values and their locks, the square and the side.
  RectangleInput shape_;
  int dropGeometry_ = 0;
  Box2d box_ = {};
  SkConstraintCollector collectors_[3];
  IZRectangle2d* rectangleInterface_ = nullptr;  // held while the rectangle exists
  ZDisplayGType2d construction_;
  GUserText prompts_[4];
  static constexpr int kWidthKind = 0;
  static constexpr int kHeightKind = 1;
  static constexpr int kAngleKind = 2;
  ValueField fields_[3];
  LastPointerMessage lastPointer_;
};
