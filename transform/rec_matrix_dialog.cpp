// The rectangular pattern's options dialog: the radio pair of the fit mode,
// the frame box, the stagger list and offset, and the preview that follows
// every change.
#include "transform/rec_matrix_dialog.h"

#include <cstring>

#include "host/control/control_messages.h"
#include "platform/mfc/data_exchange.h"

namespace {

// Keeps the dialog's public fields and its controls in step while the user picks a pattern.
// OnInitDialog copies the fields into the controls; from then on the button and list notifications
// end in OnOptionClicked, which reads the controls back and redraws the picture those fields
// select. The offset goes its own way, through a subclassed edit and ZM_VALUE_ENTERED. When the
// dialog saves, DoDataExchange reads the controls once more.
constexpr UINT kTemplateId = 6065;
constexpr int kPreviewArea = 1066;
constexpr int kKeyedRadio = 1314;
constexpr int kFitRadio = 1304;
constexpr int kFrameBox = 1131;
constexpr int kStaggerList = 1121;
constexpr int kOffsetEdit = 1319;

}  // namespace

BEGIN_MESSAGE_MAP(RecMatrixDlg, CDialog)
  MapNotification<&RecMatrixDlg::OnKeyedClicked>(BN_CLICKED, kKeyedRadio),
  MapNotification<&RecMatrixDlg::OnFitClicked>(BN_CLICKED, kFitRadio),
  MapNotification<&RecMatrixDlg::OnOptionClicked>(BN_CLICKED, kFrameBox),
  MapNotification<&RecMatrixDlg::OnStaggerChosen>(CBN_SELENDOK, kStaggerList),
  MapNotification<&RecMatrixDlg::OnStaggerChosen>(CBN_SELCHANGE, kStaggerList),
  MapMessage<&RecMatrixDlg::OnOffsetEntered>(ZM_VALUE_ENTERED),
  MapMessage<&RecMatrixDlg::OnPaint>(WM_PAINT),
END_MESSAGE_MAP()

RecMatrixDlg::RecMatrixDlg() : CDialog(kTemplateId) {}

BOOL RecMatrixDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (const HWND offset = GetDlgItem(kOffsetEdit)) {
    offsetEdit_.SubclassWindow(offset);
    offsetEdit_.SetValue(staggerOffset);
  }
  CheckDlgButton(m_hWnd, kFitRadio, fitMode == 1 ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(m_hWnd, kKeyedRadio, fitMode == 1 ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(m_hWnd, kFrameBox, frameOption != 0 ? BST_CHECKED : BST_UNCHECKED);
  if (const HWND list = GetDlgItem(kStaggerList)) {
    for (const GUserText& text : staggerTexts) {
      const std::string narrow = text.Narrow();
      SendMessage(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(narrow.c_str()));
    }
    // staggerKind serves as the list index, so the texts must stay in the order they were added.
    SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(staggerKind), 0);
  }
  preview_.Load({2, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  DrawPreview();
  return TRUE;
}

void RecMatrixDlg::DoDataExchange(CDataExchange* exchange) {
  // Only the saving direction does work here, because OnInitDialog fills the controls itself.
  if (!exchange->m_bSaveAndValidate) return;
  TakeControls();
  if (offsetEdit_.m_hWnd != nullptr) staggerOffset = offsetEdit_.GetValue();
  DDX_Check(exchange, kFrameBox, frameOption);
}

void RecMatrixDlg::TakeControls() {
  fitMode = IsDlgButtonChecked(m_hWnd, kFitRadio) == BST_CHECKED ? 1 : 0;
  frameOption = IsDlgButtonChecked(m_hWnd, kFrameBox) == BST_CHECKED ? 1 : 0;
  // The choice is the text the list shows, among the three.
  char shown[128] = {};
  if (const HWND list = GetDlgItem(kStaggerList)) GetWindowText(list, shown, static_cast<int>(sizeof shown));
  // Text matching none of the three leaves staggerKind as it was; if two texts are equal, the
  // later index wins.
  for (int kind = 0; kind < 3; ++kind) {
    if (staggerTexts[kind].Narrow() == shown) staggerKind = kind;
  }
}

// The stagger decides first and the fit mode counts only without one: staggerKind 1 with
// frameOption 0 gives 7 whatever fitMode holds.
int RecMatrixDlg::PreviewPosition() const {
  if (staggerKind == 1) return frameOption == 1 ? 6 : 7;
  if (staggerKind == 2) return frameOption == 1 ? 2 : 3;
  return fitMode == 1 ? 0 : 1;
}

void RecMatrixDlg::DrawPreview() { preview_.Show(m_hWnd, kPreviewArea, PreviewPosition()); }

void RecMatrixDlg::OnOptionClicked() {
  TakeControls();
  DrawPreview();
}

void RecMatrixDlg::OnKeyedClicked() { ChooseRadio(kKeyedRadio, kFitRadio); }

void RecMatrixDlg::OnFitClicked() { ChooseRadio(kFitRadio, kKeyedRadio); }

void RecMatrixDlg::ChooseRadio(int chosen, int other) {
  // The other radio must be cleared before OnOptionClicked reads fitMode from kFitRadio; otherwise
  // choosing keyed with the fit radio still on would yield 1.
  if (IsDlgButtonChecked(m_hWnd, chosen) == BST_CHECKED) CheckDlgButton(m_hWnd, other, BST_UNCHECKED);
  OnOptionClicked();
}

void RecMatrixDlg::OnStaggerChosen() { OnOptionClicked(); }

LRESULT RecMatrixDlg::OnOffsetEntered(WPARAM control, LPARAM) {
  if (static_cast<int>(control) != kOffsetEdit) return 0;
  staggerOffset = offsetEdit_.GetValue();
  DrawPreview();
  return 0;
}

LRESULT RecMatrixDlg::OnPaint(WPARAM, LPARAM) {
  DrawPreview();
  // No BeginPaint is called here, so the window must be validated by hand or WM_PAINT would keep
  // arriving.
  ValidateRect(m_hWnd, nullptr);
  return 0;
}
