// CirMatrixCmd: the circular pattern command ("Cir_Matrix_Command"). Copies
// of the selection are moved, not turned, so that a reference point on the
// selection lands on a circle about a centre, spread over a keyed or clicked
// sweep; rings repeat each copy towards or away from the centre.
#pragma once

#include "transform/sk_matrix.h"

class CirMatrixCmd : public SkMatrix {
  DECLARE_DYNCREATE(CirMatrixCmd)

 public:
  static constexpr int kOptionsButton = 1193;
  static constexpr int kSweepField = 1244;
  static constexpr int kCopyCountField = 1201;
  static constexpr int kRingCountField = 1205;
  static constexpr int kRingSpacingField = 1233;

  enum Step { kReferenceStep = 0, kCenterStep = 1, kSweepStep = 2, kDoneStep = 3 };
  enum RingMode { kNoRings = 0, kRingsInward = 1, kRingsOutward = 2 };

  CirMatrixCmd();

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT LoadDefaults() override;
  HRESULT CreateRibbon() override;
  HRESULT SetDefaultsFromRange() override;
  HRESULT FitToPointer() override { return S_OK; }
  HRESULT UpdateGuides() override;
  HRESULT CreateCopies() override;

 protected:
  void OnLButtonUp(UINT flags, POINT point);
  void OnRButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  void OnCopyCountChange();
  void OnRingCountChange();
  // Return in a count field, or the focus leaving it, ends its entry.
  void OnFieldReturn();
  void OnCopyCountLeft();
  void OnRingCountLeft();
  DECLARE_MESSAGE_MAP()

 private:
  HRESULT ShowStepPrompt();
  // The sweep from the reference point to the sweep end about the centre:
  // a full turn when the end is back on the reference point.
  void TakeSweepFromPoints();
  void TakeCount(int controlId, unsigned* count, unsigned otherCount);
  bool IsFullTurn() const;

  GUserText prompts_[6];
  Point2d referencePoint_{};
  Point2d circleCenter_{};
  Point2d sweepEndPoint_{};
  int referenceKnown_ = 0;
  int centerKnown_ = 0;
  int sweepEndKnown_ = 0;
  double sweepAngle_ = 0.0;
  unsigned copyCount_ = 1;
  unsigned ringCount_ = 1;
  double ringSpacing_ = 0.0;
  int sweepMode_ = 0;
  int ringMode_ = kNoRings;
};
