// RecMatrixDlg: the options of the rectangular pattern, whether the spacings
// are keyed or fitted by two clicks, the frame option and the stagger, with
// a picture of the arrangement they make.
#pragma once

#include "host/control/unit_edit.h"
#include "host/textkit/user_text.h"
#include "platform/mfc/dialog.h"
#include "transform/pattern_preview.h"

class RecMatrixDlg : public CDialog {
 public:
  RecMatrixDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;

  // Filled by the command before DoModal and read back after OK.
  int fitMode = 0;
  int carriedOptions[2] = {};
  int frameOption = 1;
  int staggerKind = 0;
  double staggerOffset = 0.0;
  GUserText staggerTexts[3];

 protected:
  void OnKeyedClicked();
  void OnFitClicked();
  void OnOptionClicked();
  void OnStaggerChosen();
  LRESULT OnOffsetEntered(WPARAM control, LPARAM);
  LRESULT OnPaint(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // What the controls show now, then the picture they stand for.
  void TakeControls();
  // One radio of the pair is on at a time.
  void ChooseRadio(int chosen, int other);
  void DrawPreview();
  // The bitmap's position: 6 or 7 for odd rows shifted, 2 or 3 for odd
  // columns (the first with the frame), else 0 fitted, 1 keyed.
  int PreviewPosition() const;

  PatternPreview preview_;
  // The offset keeps the value it was given, not the rounded text it shows,
  // so OK on an untouched field changes nothing.
  ZDistanceEdit offsetEdit_;
};
