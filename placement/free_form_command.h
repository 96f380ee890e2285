// SkFreeFormCmd: free-hand sketching ("Freeform_Command"). With "RECOG"
// every stroke becomes the lines, arcs and circles the ribbon lets it be,
// chained and optionally squared and made tangent; with "BSPLINE" every
// stroke becomes one smooth curve. The ribbon's choices live in the
// document's free-sketch preferences between runs.
#pragma once

#include "framework/inference/constraint_collector.h"
#include "framework/preferences/free_sketch_prefs.h"
#include "placement/geometry/free_form_settings.h"
#include "placement/placement_command.h"
#include "placement/pointer_input.h"

class SkFreeFormCmd : public PlacementCommand {
  DECLARE_DYNCREATE(SkFreeFormCmd)

 public:
  SkFreeFormCmd();
  ~SkFreeFormCmd() override;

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

  // The ribbons' buttons.
  static constexpr int kAdjustOnButton = 1206;
  static constexpr int kAdjustOffButton = 1212;
  static constexpr int kSmoothOnButton = 1211;
  static constexpr int kSmoothOffButton = 1219;
  static constexpr int kKindBoxes[kFreeFormKindCount] = {1221, 1231, 1242, 1252};

 protected:
  void OnLButtonDown(UINT flags, POINT point);
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  void OnRibbonButton(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  HRESULT ReadSettings();
  void WriteSettings();
  void ShowSettings();
  void CheckButton(int id, int checked);

  SkConstraintCollector collectors_[2];  // at the stroke's start and end
  SkFreeSketchPrefs prefs_;
  GUserText prompts_[2];
  Point2d points_[2] = {};
  int pointIndex_ = 0;
  int mode_ = kFreeFormRecognise;
  int notDrawing_ = 1;
  FreeFormSettings settings_;
  int firstIdle_ = 1;
  LastPointerMessage lastPointer_;
};
