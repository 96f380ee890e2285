// The circular pattern's options dialog: two radio groups, the sweep's and
// the rings', and the preview of the ring mode.
#include "transform/cir_matrix_dialog.h"

#include "platform/mfc/data_exchange.h"

namespace {

// The dialog sets its radio buttons from sweepMode and ringMode when it opens. A ring click
// updates ringMode at once, because the preview is drawn from it, while the sweep choice is read
// from its buttons only when the dialog saves. Both groups are kept exclusive by the click
// handlers, which switch the other buttons off.
constexpr UINT kTemplateId = 6063;
constexpr int kPreviewArea = 1091;
// By sweep mode: keyed in, clicked.
constexpr int kSweepRadios[2] = {1054, 1074};
// By ring mode: none, towards the centre, away from it.
constexpr int kRingRadios[3] = {1176, 1185, 1192};
// Indexed by ring mode, so ringMode must stay within 0 to 2.
constexpr int kPreviewOfRingMode[3] = {2, 0, 1};

}  // namespace

BEGIN_MESSAGE_MAP(CirMatrixDlg, CDialog)
  MapNotification<&CirMatrixDlg::OnKeyedClicked>(BN_CLICKED, kSweepRadios[0]),
  MapNotification<&CirMatrixDlg::OnClickedClicked>(BN_CLICKED, kSweepRadios[1]),
  MapNotification<&CirMatrixDlg::OnNoRingsClicked>(BN_CLICKED, kRingRadios[0]),
  MapNotification<&CirMatrixDlg::OnInwardClicked>(BN_CLICKED, kRingRadios[1]),
  MapNotification<&CirMatrixDlg::OnOutwardClicked>(BN_CLICKED, kRingRadios[2]),
  MapMessage<&CirMatrixDlg::OnPaint>(WM_PAINT),
END_MESSAGE_MAP()

CirMatrixDlg::CirMatrixDlg() : CDialog(kTemplateId) {}

BOOL CirMatrixDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int mode = 0; mode < 2; ++mode) {
    CheckDlgButton(m_hWnd, kSweepRadios[mode], mode == sweepMode ? BST_CHECKED : BST_UNCHECKED);
  }
  for (int mode = 0; mode < 3; ++mode) {
    CheckDlgButton(m_hWnd, kRingRadios[mode], mode == ringMode ? BST_CHECKED : BST_UNCHECKED);
  }
  // The bitmaps must be loaded before the first drawing.
  preview_.Load({3, 1, 13});
  DrawPreview();
  return TRUE;
}

void CirMatrixDlg::DoDataExchange(CDataExchange* exchange) {
  // Only saving needs work here, as OnInitDialog has already filled the buttons.
  if (!exchange->m_bSaveAndValidate) return;
  sweepMode = IsDlgButtonChecked(m_hWnd, kSweepRadios[1]) == BST_CHECKED ? 1 : 0;
}

void CirMatrixDlg::ChooseRing(int mode) {
  // Only a button that is now on may change the mode and clear the others.
  if (IsDlgButtonChecked(m_hWnd, kRingRadios[mode]) != BST_CHECKED) return;
  ringMode = mode;
  for (int other = 0; other < 3; ++other) {
    if (other != mode) CheckDlgButton(m_hWnd, kRingRadios[other], BST_UNCHECKED);
  }
  DrawPreview();
}

void CirMatrixDlg::ChooseSweep(int mode) {
  if (IsDlgButtonChecked(m_hWnd, kSweepRadios[mode]) == BST_CHECKED) {
    // 1 - mode is the other of the two: 0 gives 1 and 1 gives 0.
    CheckDlgButton(m_hWnd, kSweepRadios[1 - mode], BST_UNCHECKED);
  }
}

void CirMatrixDlg::OnNoRingsClicked() { ChooseRing(0); }
void CirMatrixDlg::OnInwardClicked() { ChooseRing(1); }
void CirMatrixDlg::OnOutwardClicked() { ChooseRing(2); }
void CirMatrixDlg::OnKeyedClicked() { ChooseSweep(0); }
void CirMatrixDlg::OnClickedClicked() { ChooseSweep(1); }

void CirMatrixDlg::DrawPreview() { preview_.Show(m_hWnd, kPreviewArea, kPreviewOfRingMode[ringMode]); }

LRESULT CirMatrixDlg::OnPaint(WPARAM, LPARAM) {
  DrawPreview();
  // There is no BeginPaint here, so without this the window would stay invalid and WM_PAINT would
  // keep coming.
  ValidateRect(m_hWnd, nullptr);
  return 0;
}
