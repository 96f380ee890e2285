// The cursor page: both zones kept within 3 to 12 pixels, and the preview
// of the locate cursor the tolerance zone being typed stands for.
#include "relationships/cursor_options_page.h"

#include <algorithm>
#include <cstdlib>

#include "framework/preferences/relation_prefs.h"
#include "host/control/control_messages.h"
#include "platform/mfc/data_exchange.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/resources.h"
#include "platform/win32/cursor_info.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/system_colors.h"
#include "platform/win32/system_metrics.h"

namespace {

// Loads the two zones and the pause option from the relation preferences when the dialog opens,
// and stores them again on OK. Typing in the tolerance edit changes toleranceZone_ at once and
// redraws the preview, before the range check of DoDataExchange has run. The preview therefore has
// to cope with numbers outside the range, and OnOK clamps what it stores. DrawPreview serves both
// typing and painting, and reads nothing but toleranceZone_ and the system colours and sizes.
constexpr UINT kTemplateId = 6068;
constexpr int kPreviewFrame = 1203;
constexpr int kPauseBox = 1257;
constexpr int kToleranceEdit = 1575;
constexpr int kIntentEdit = 1576;
constexpr int kToleranceSpin = 1288;
constexpr int kIntentSpin = 1295;
constexpr int kSmallestZone = 3;
constexpr int kLargestZone = 12;

// The locate cursor of a zone: 141 for 3 pixels up to 150 for 12 and more.
int PreviewCursorId(int zone) { return zone >= 13 ? 150 : 138 + std::max(zone, kSmallestZone); }

// The mask flips the three colour bytes and leaves the top byte at zero: white 0xFFFFFF gives 0,
// and 0x808080 gives 0x7F7F7F, almost the same grey.
COLORREF Complement(COLORREF color) { return color ^ 0x00FFFFFFu; }

}  // namespace

BEGIN_MESSAGE_MAP(CKstvCursor, CPropertyPage)
  MapNotification<&CKstvCursor::OnToleranceChange>(EN_CHANGE, kToleranceEdit),
  MapMessage<&CKstvCursor::OnPaint>(WM_PAINT),
END_MESSAGE_MAP()

CKstvCursor::CKstvCursor() : CPropertyPage(kTemplateId) {}

// Each range check has to follow the transfer of its own field directly, because a DDV routine
// reports against the control that was exchanged last.
void CKstvCursor::DoDataExchange(CDataExchange* exchange) {
  DDX_Text(exchange, kToleranceEdit, toleranceZone_);
  DDV_MinMaxInt(exchange, toleranceZone_, kSmallestZone, kLargestZone);
  DDX_Text(exchange, kIntentEdit, intentZone_);
  DDV_MinMaxInt(exchange, intentZone_, kSmallestZone, kLargestZone);
  DDX_Check(exchange, kPauseBox, showOnPause_);
}

BOOL CKstvCursor::OnInitDialog() {
  SkRelationPrefs relations;
  // The current fields seed the locals, so a read that writes nothing leaves the defaults of 4 and
  // 7 standing.
  LONG tolerance = toleranceZone_;
  LONG intent = intentZone_;
  LONG pause = 0;
  relations.GetToleranceZone(&tolerance);
  relations.GetIntentZone(&intent);
  relations.GetShowRelationshipOnPause(&pause);
  toleranceZone_ = static_cast<int>(tolerance);
  intentZone_ = static_cast<int>(intent);
  showOnPause_ = pause != 0 ? 1 : 0;
  const struct {
    int spin;
    int zone;
  } spins[] = {{kToleranceSpin, toleranceZone_}, {kIntentSpin, intentZone_}};
  for (const auto& each : spins) {
    if (const HWND spin = GetDlgItem(each.spin)) {
      // The range goes in before the position, which the spin control limits to the range it has.
      SendMessage(spin, UDM_SETRANGE32, kSmallestZone, kLargestZone);
      SendMessage(spin, UDM_SETPOS32, 0, each.zone);
    }
  }
  // The base call comes last because it moves the fields into the controls, and they must hold the
  // stored values by then.
  return CPropertyPage::OnInitDialog();
}

void CKstvCursor::OnOK() {
  SkRelationPrefs relations;
  relations.SetToleranceZone(std::clamp(toleranceZone_, kSmallestZone, kLargestZone));
  relations.SetIntentZone(std::clamp(intentZone_, kSmallestZone, kLargestZone));
  relations.SetShowRelationshipOnPause(showOnPause_);
}

// Runs on each keystroke: typing 12 passes through 1, which previews cursor 141, and then 12,
// which previews 150. An emptied edit keeps the last zone and picture, and text without leading
// digits counts as 0.
void CKstvCursor::OnToleranceChange() {
  const HWND edit = GetDlgItem(kToleranceEdit);
  if (edit == nullptr) return;
  char text[32] = {};
  GetWindowText(edit, text, static_cast<int>(sizeof text));
  if (text[0] == '\0') return;
  toleranceZone_ = static_cast<int>(std::strtol(text, nullptr, 10));
  DrawPreview();
}

// The preview is drawn through the frame's own DC, without BeginPaint, so the page has to be
// validated by hand or WM_PAINT would keep coming.
LRESULT CKstvCursor::OnPaint(WPARAM, LPARAM) {
  DrawPreview();
  ValidateRect(m_hWnd, nullptr);
  return 0;
}

void CKstvCursor::DrawPreview() {
  const HWND frame = GetDlgItem(kPreviewFrame);
  if (frame == nullptr) return;
  RECT area;
  GetClientRect(frame, &area);
  // The margins leave 80 by 52 pixels of a 100 by 80 frame. A frame too small for them is left
  // before any GDI object exists, so that return has nothing to free.
  area.left += 10;
  area.right -= 10;
  area.top += 18;
  area.bottom -= 10;
  if (area.right <= area.left || area.bottom <= area.top) return;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const HDC target = GetDC(frame);
  // Everything is composed in a memory bitmap and copied to the frame once, so a redraw while
  // typing does not flicker.
  const HDC composed = CreateCompatibleDC(target);
  const HBITMAP canvas = CreateCompatibleBitmap(target, width, height);
  const HGDIOBJ oldCanvas = SelectObject(composed, canvas);
  const HBRUSH fill = CreateSolidBrush(window);
  const HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT));
  const HGDIOBJ oldBrush = SelectObject(composed, fill);
  const HGDIOBJ oldPen = SelectObject(composed, pen);
  Rectangle(composed, 0, 0, width, height);
  // Pen and brush are selected out first, since GDI objects must not be deleted while a DC still
  // holds them.
  SelectObject(composed, oldPen);
  SelectObject(composed, oldBrush);
  DeleteObject(pen);
  DeleteObject(fill);

  // LoadCursor returns a shared cursor, which must not be destroyed here. If it cannot be loaded,
  // the empty bordered box is still shown.
  const HCURSOR cursor = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<WORD>(PreviewCursorId(toleranceZone_))));
  ICONINFO info;
  const bool haveInfo = cursor != nullptr && GetIconInfo(cursor, &info);
  if (haveInfo && info.hbmMask != nullptr) {
    BITMAP mask;
    GetObject(info.hbmMask, sizeof mask, &mask);
    // The mask's upper half is the cursor's shape; its lower half the inverted pixels.
    const int side = std::min(GetSystemMetrics(SM_CXCURSOR), static_cast<int>(mask.bmWidth));
    const int shapeHeight = static_cast<int>(mask.bmHeight / 2);
    const HDC source = CreateCompatibleDC(target);
    const HGDIOBJ oldMask = SelectObject(source, info.hbmMask);
    // A grey window would turn grey on grey: the shape is white then.
    const COLORREF oldText = SetTextColor(composed, window == 0x808080 ? RGB(255, 255, 255) : Complement(window));
    // Copying a one-bit mask to a colour bitmap paints its 0 bits in the text colour and its 1
    // bits in the background colour, so the shape stands out and the rest melts into the window
    // colour.
    const COLORREF oldBack = SetBkColor(composed, window);
    BitBlt(composed, (width - side) / 2, (height - shapeHeight) / 2, side, shapeHeight, source, 0, 0, SRCCOPY);
    SetTextColor(composed, oldText);
    SetBkColor(composed, oldBack);
    SelectObject(source, oldMask);
    DeleteDC(source);
  }
  if (haveInfo) {
    // The cursor's bitmaps are the caller's: without this each paint would keep two.
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  }
  BitBlt(target, area.left, area.top, width, height, composed, 0, 0, SRCCOPY);
  SelectObject(composed, oldCanvas);
  DeleteObject(canvas);
  DeleteDC(composed);
  ReleaseDC(frame, target);
}
