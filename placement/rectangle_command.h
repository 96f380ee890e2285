// SkRectCmd: the rectangle command ("Rectangle_Command"): a first corner,
// the end of the first side (width and rotation) and a point giving the
// height and its side. Width, height and angle can be typed and lock; Shift
// makes a square; the machine-wide "DropGeometry" switch drops each new
// rectangle into four lines.
#pragma once

#include "framework/display/display_gtype2d.h"
#include "framework/inference/constraint_collector.h"
#include "framework/place/sk_place.h"
#include "host/elements/iz_rectangle2d.h"
#include "placement/pointer_input.h"
#include "placement/geometry/rectangle_geometry.h"

class SkRectCmd : public SkPlace {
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
  // One typed value of the ribbon: its field and whether it locks.
  struct ValueField {
    int present = 0;
    int controlId = 0;
    double* value = nullptr;
    int* locked = nullptr;
  };
  ValueField* FieldOf(int controlId);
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
  ValueField fields_[3];  // width, height, angle
  LastPointerMessage lastPointer_;
};
