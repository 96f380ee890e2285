// SkMoveCmd: the move command ("Move_Command"). The selection moves by the
// vector from a first to a second point; a keyed delta x or y holds its
// size while the pointer picks its side, and a step distance snaps the rest.
#pragma once

#include "transform/manipulate_target.h"
#include "transform/geometry/move_offsets.h"

class SkMoveCmd : public ManipulateTarget {
  DECLARE_DYNCREATE(SkMoveCmd)

 public:
  static constexpr int kStepField = 1225;
  static constexpr int kDeltaXField = 1404;
  static constexpr int kDeltaYField = 1406;

  SkMoveCmd();

  int IsPreviewReady() override;
  HRESULT BuildStepTransform(Matrix2d* step) override;
  HRESULT NextStep() override;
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
  void ResetMove();
  // The pointer's world point, snapped where the step takes inference.
  Point2d PointerPoint(POINT pixel);
  void TakeTarget(Point2d point);
  void ShowOffsets();

  Point2d fromPoint_{};
  Point2d toPoint_{};
  double stepValue_ = 0.0;
  int stepActive_ = 0;
  MoveOffsets offsets_;
};
