// SkScaleCmd: the scale command ("Scale_Command"). The selection is scaled
// about a centre by a keyed factor, or by the pointer's distance from the
// centre over a reference length, snapped to a step of the factor.
#pragma once

#include "transform/manipulate_target.h"

class SkScaleCmd : public ManipulateTarget {
  DECLARE_DYNCREATE(SkScaleCmd)

 public:
  static constexpr int kStepField = 1225;
  static constexpr int kFactorField = 1194;
  static constexpr int kReferenceField = 1198;

  SkScaleCmd();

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
  LRESULT OnValueWithdrawn(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void InitializeSteps() override;
  void ResetScale();
  // The pointer's world point, snapped in every step but the selection.
  Point2d PointerPoint(POINT pixel);
  // A sixth of the smaller view side, rounded to a quarter of the user's unit.
  void TakeDefaultReference();
  void TakeFactorFromPointer();
  void TakeReferenceFromPointer();
  void SwitchToReferenceStep();

  Point2d center_{};
  Point2d scalePoint_{};
  int factorKeyed_ = 0;
  int stepActive_ = 0;
  int pointerKnown_ = 0;
  double scaleFactor_ = 1.0;
  double stepValue_ = 0.0;
  double referenceLength_ = 0.0;
};
