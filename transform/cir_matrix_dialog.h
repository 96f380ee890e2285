// CirMatrixDlg: the options of the circular pattern, whether the sweep is
// keyed or clicked and where rings go, with a picture of the ring mode.
#pragma once

#include "platform/mfc/dialog.h"
#include "transform/pattern_preview.h"

class CirMatrixDlg : public CDialog {
 public:
  CirMatrixDlg();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;

  // Filled by the command before DoModal and read back after OK.
  int sweepMode = 0;
  int ringMode = 0;

 protected:
  void OnNoRingsClicked();
  void OnInwardClicked();
  void OnOutwardClicked();
  void OnKeyedClicked();
  void OnClickedClicked();
  LRESULT OnPaint(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The radio of a group that is on turns the others off.
  void ChooseRing(int mode);
  void ChooseSweep(int mode);
  // The bitmap at position 2 for no rings, 1 outwards, 0 inwards.
  void DrawPreview();

  PatternPreview preview_;
};
