// SkMirrorCmd: the mirror command ("Mirror_Command"). The selection is
// mirrored about an axis through two clicks, about an existing line under
// the pointer, or about the vertical or horizontal line through the centre
// of the selection, which the pointer snaps to near it.
#pragma once

#include "transform/manipulate_target.h"

class SkMirrorCmd : public ManipulateTarget {
  DECLARE_DYNCREATE(SkMirrorCmd)

 public:
  static constexpr int kAngleField = 1414;

  SkMirrorCmd();

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT OnIdle(LONG count) override;

  int IsPreviewReady() override;
  HRESULT BuildStepTransform(Matrix2d* step) override;
  HRESULT NextStep() override;
  int WantsExtraDynamics() override;
  HRESULT DrawExtraDynamics() override;
  HRESULT Apply() override;
  void RestartSteps() override;

 protected:
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  enum SnapMode { kFreeAxis = 0, kVerticalAxis = 1, kHorizontalAxis = 2 };

  void InitializeSteps() override;
  void StepsActivated() override;
  void ResetMirror();
  void TakeRangeCenter();
  // A line under the pointer that is none of the selection, its copies or
  // the construction line becomes the axis.
  void AxisFromLine(POINT pixel);
  // Step 1 at the pointer: an existing line, a snapped axis or a free point.
  void TakeFirstPoint(POINT pixel, Point2d point);
  // After a data point: the step the command goes on in.
  void AfterDataPoint(bool applied);
  HRESULT DrawSnapAxes();

  int axisIsLine_ = 0;
  int axisChanged_ = 0;
  int freeAxisShown_ = 0;
  int angleKeyed_ = 0;
  Point2d axisPoint1_{};
  Point2d axisPoint2_{};
  Point2d rangeCenter_{};
  double snapTolerance_ = 0.0;
  double axisAngle_ = 0.0;
  SnapMode snapMode_ = kFreeAxis;
};
