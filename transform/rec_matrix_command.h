// RecMatrixCmd: the rectangular pattern command ("Rec_Matrix_Command").
// Copies of the selection stand in columns along the pattern angle and rows
// at right angles to it, odd rows or columns optionally shifted; spacings,
// counts and angle are keyed into the ribbon or fitted by two clicks.
#pragma once

#include "transform/sk_matrix.h"

class RecMatrixCmd : public SkMatrix {
  DECLARE_DYNCREATE(RecMatrixCmd)

 public:
  static constexpr int kOptionsButton = 1279;
  static constexpr int kColumnSpacingField = 1255;
  static constexpr int kRowSpacingField = 1267;
  static constexpr int kColumnCountField = 1287;
  static constexpr int kRowCountField = 1294;
  static constexpr int kAngleField = 1306;

  enum StaggerKind { kNoStagger = 0, kOddRowsShifted = 1, kOddColumnsShifted = 2 };

  RecMatrixCmd();

  HRESULT LoadDefaults() override;
  HRESULT CreateRibbon() override;
  HRESULT SetDefaultsFromRange() override;
  HRESULT CreateCopies() override;
  HRESULT FitToPointer() override;
  HRESULT UpdateGuides() override;

 protected:
  void OnLButtonUp(UINT flags, POINT point);
  void OnMouseMove(UINT flags, POINT point);
  LRESULT OnValueEntered(WPARAM controlId, LPARAM);
  void OnColumnCountChange();
  void OnRowCountChange();
  // Return in a count field, or the focus leaving it, ends its entry.
  void OnFieldReturn();
  void OnColumnCountLeft();
  void OnRowCountLeft();
  DECLARE_MESSAGE_MAP()

 private:
  // count and spacing are the column's or the row's.
  void TakeCount(int controlId, unsigned* count, unsigned otherCount, double* spacing, int spacingField);
  HRESULT ShowStepPrompt();

  GUserText prompts_[4];
  GUserText staggerTexts_[3];
  double patternAngle_ = 0.0;
  unsigned rowCount_ = 2;
  unsigned columnCount_ = 3;
  int fitMode_ = 0;
  double columnSpacing_ = 0.0;
  double rowSpacing_ = 0.0;
  int frameOption_ = 1;
  int staggerKind_ = kNoStagger;
  double staggerOffset_ = 0.0;
  int carriedOptions_[2] = {};
  Point2d fitCorner_{};
};
