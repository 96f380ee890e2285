// SkRotateCmd: the rotate command ("Rotate_Command"). The selection turns
// about a centre by the angle from a start direction to a target direction;
// a keyed rotation angle asks for the side to turn toward, a keyed position
// angle gives the target direction, and a step angle snaps the turn.
#pragma once

#include "transform/manipulate_target.h"

class SkRotateCmd : public ManipulateTarget {
  DECLARE_DYNCREATE(SkRotateCmd)

 public:
  static constexpr int kRotationField = 1166;
  static constexpr int kPositionField = 1182;
  static constexpr int kStepField = 1187;

  SkRotateCmd();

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
  void ResetRotate();
  void EnableAngleFields(bool enable);
  void ListStepPresets();
  // The pointer's world point, snapped in the steps that take inference.
  Point2d PointerPoint(POINT pixel);
  // The step's point from the pointer; a click also completes the step.
  void TakePoint(Point2d point, bool click);
  void TakeReference();
  void TakeTarget();
  void TakeSide();
  void SnapTargetToStep();
  void ShowAngles(bool targetAtZero);
  // The construction line follows the direction being defined, so that the
  // inference acts on its far end.
  HRESULT FollowWithConstructionLine(const Line2d& line, Point2d end);

  Point2d center_{};
  Point2d startPoint_{};
  Point2d targetPoint_{};
  Point2d sidePoint_{};
  int sweepKeyed_ = 0;
  int positionKeyed_ = 0;
  int stepActive_ = 0;
  int pointerKnown_ = 0;
  double sweep_ = 0.0;  // radians, as every angle here
  double targetAngle_ = 0.0;
  double referenceAngle_ = 0.0;
  double stepAngle_ = 0.0;
};
