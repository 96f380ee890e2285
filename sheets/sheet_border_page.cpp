// The border page: margins read from and written to the record, a value
// entered kept within its side, and the preview painted in frame 1077.
#include "sheets/sheet_border_page.h"

#include "host/control/control_messages.h"
#include "platform/mfc/message_map.h"
#include "platform/win32/gdi.h"
#include "platform/win32/input.h"
#include "platform/win32/system_colors.h"

namespace {

// Keeps a working copy of the four margins in margins_ between the record and the edits. Opening
// or returning to the page loads the copy from the record and shows it. A value entered is clamped
// into the copy, shown again and drawn in the preview, but the record changes only in
// OnKillActive. The record must be set before the page is opened, because loading reads it at
// once.
constexpr UINT kTemplateId = 6011;
constexpr int kPreviewFrame = 1077;
constexpr int kTopEdit = 1117;
constexpr int kLeftEdit = 1132;
constexpr int kRightEdit = 1126;
constexpr int kBottomEdit = 1097;
// The preview stands this far inside the frame.
constexpr int kPreviewInset = 15;

}  // namespace

BEGIN_MESSAGE_MAP(CSBorderDlg, CPropertyPage)
  MapMessage<&CSBorderDlg::OnValueEntered>(ZM_VALUE_ENTERED),
  MapMessage<&CSBorderDlg::OnPaint>(WM_PAINT),
END_MESSAGE_MAP()

CSBorderDlg::CSBorderDlg() : CPropertyPage(kTemplateId), edits_({kTopEdit, kLeftEdit, kRightEdit, kBottomEdit}) {}

BOOL CSBorderDlg::OnInitDialog() {
  // This has to come before LoadMargins: Find answers null for an edit without a window, and
  // ShowMargins would then skip it and leave it unfilled.
  edits_.Attach(m_hWnd);
  CPropertyPage::OnInitDialog();
  LoadMargins();
  return TRUE;
}

BOOL CSBorderDlg::OnSetActive() {
  if (!CPropertyPage::OnSetActive()) return TRUE;
  // The size page may have changed the sheet since.
  LoadMargins();
  return TRUE;
}

BOOL CSBorderDlg::OnKillActive() {
  // An edit being typed in gives up its value.
  ::SetFocus(m_hWnd);
  // This runs after the focus change, so that the edits are read once the one being typed in has
  // finished.
  TakeEdits();
  record->topMargin = margins_.top;
  record->leftMargin = margins_.left;
  record->rightMargin = margins_.right;
  record->bottomMargin = margins_.bottom;
  record->lastActivePage = kBorderPage;
  return TRUE;
}

void CSBorderDlg::LoadMargins() {
  margins_ = SheetMargins{record->topMargin, record->leftMargin, record->rightMargin, record->bottomMargin};
  ShowMargins();
}

void CSBorderDlg::ShowMargins() {
  const struct {
    int id;
    double value;
  } shown[] = {{kTopEdit, margins_.top}, {kLeftEdit, margins_.left}, {kRightEdit, margins_.right},
               {kBottomEdit, margins_.bottom}};
  for (const auto& each : shown) {
    // An edit that the template does not have is skipped.
    if (ZUnitEdit* edit = edits_.Find(each.id)) edit->SetValue(each.value);
  }
}

void CSBorderDlg::TakeEdits() {
  const auto read = [this](int id, double& margin) {
    // Without an edit the margin keeps the value loaded from the record, so OnKillActive writes
    // that value back unchanged.
    if (const ZUnitEdit* edit = edits_.Find(id)) margin = edit->GetValue();
  };
  read(kTopEdit, margins_.top);
  read(kLeftEdit, margins_.left);
  read(kRightEdit, margins_.right);
  read(kBottomEdit, margins_.bottom);
}

// The control id arrives in the first parameter. An id that is not one of the four edits is
// ignored.
LRESULT CSBorderDlg::OnValueEntered(WPARAM control, LPARAM) {
  const double width = record->sheetWidth;
  const double height = record->sheetHeight;
  const int id = static_cast<int>(control);
  const ZUnitEdit* edit = edits_.Find(id);
  if (edit == nullptr) return 0;
  // A margin leaves room for the one opposite it, so the two never cross.
  const double value = edit->GetValue();
  switch (id) {
    case kTopEdit:
      // Top and bottom share the sheet's height, left and right its width, and each is limited by
      // the current value of its opposite.
      margins_.top = ClampMargin(value, height, margins_.bottom);
      break;
    case kBottomEdit:
      margins_.bottom = ClampMargin(value, height, margins_.top);
      break;
    case kLeftEdit:
      margins_.left = ClampMargin(value, width, margins_.right);
      break;
    case kRightEdit:
      margins_.right = ClampMargin(value, width, margins_.left);
      break;
    default:
      return 0;
  }
  // Writes the clamped value back, so the edit shows what was accepted and not what was typed.
  ShowMargins();
  if (const HWND frame = GetDlgItem(kPreviewFrame)) InvalidateRect(frame, nullptr, TRUE);
  DrawPreview();
  return 0;
}

LRESULT CSBorderDlg::OnPaint(WPARAM, LPARAM) {
  DrawPreview();
  // The preview is drawn through the frame's own DC, without BeginPaint, so the page's update
  // region must be cleared here or Windows would keep sending WM_PAINT.
  ValidateRect(m_hWnd, nullptr);
  return 0;
}

void CSBorderDlg::DrawPreview() {
  const HWND frame = GetDlgItem(kPreviewFrame);
  if (frame == nullptr || record == nullptr) return;
  const HDC dc = GetDC(frame);
  RECT area;
  GetClientRect(frame, &area);
  // The sheet starts below the frame's caption.
  char caption[64] = {};
  const int length = GetWindowText(frame, caption, static_cast<int>(sizeof caption));
  SIZE text{};
  GetTextExtentPoint32(dc, caption, length, &text);
  // For a caption 16 pixels high this adds 16 / 2 - 2 = 6, and the inset below then puts the top
  // 21 pixels under the frame's edge.
  area.top += text.cy / 2 - 2;
  area = RECT{area.left + kPreviewInset, area.top + kPreviewInset, area.right - kPreviewInset,
              area.bottom - kPreviewInset};
  const double width = record->sheetWidth;
  const double height = record->sheetHeight;
  // No sheet rectangle means nothing is drawn, but the DC is still released below.
  const std::optional<RECT> sheet = FitSheetInFrame(area, width, height);
  if (sheet) {
    const HBRUSH paper = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    const HBRUSH shadow = CreateSolidBrush(RGB(0, 0, 0));
    const HPEN outline = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    const HGDIOBJ oldBrush = SelectObject(dc, paper);
    const HGDIOBJ oldPen = SelectObject(dc, outline);
    Rectangle(dc, sheet->left, sheet->top, sheet->right, sheet->bottom);
    // The shadow is two strips 2 pixels wide along the bottom and right edges, shifted by 2 so
    // that the sheet seems to lie above the frame.
    const RECT below{sheet->left + 2, sheet->bottom, sheet->right + 2, sheet->bottom + 2};
    const RECT beside{sheet->right, sheet->top + 2, sheet->right + 2, sheet->bottom + 2};
    FillRect(dc, &below, shadow);
    FillRect(dc, &beside, shadow);
    // The margin rectangle is scaled from the same width and height as the sheet, and drawn with
    // the pen and brush still selected.
    const RECT margins = PreviewMarginRect(*sheet, width, height, margins_);
    Rectangle(dc, margins.left, margins.top, margins.right, margins.bottom);
    // The old objects go back first, because a pen or brush must not be deleted while a DC has it
    // selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(outline);
    DeleteObject(shadow);
    DeleteObject(paper);
  }
  ReleaseDC(frame, dc);
}
