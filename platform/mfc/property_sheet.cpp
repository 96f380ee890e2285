// The headless property sheet: its window with OK, Cancel, Apply and Help
// below the pages, page switching by tab, and the sheet's OK, Cancel and
// Apply as the pages hear them.
#include "platform/mfc/property_sheet.h"

#include <algorithm>

#include "platform/win32/messages.h"
#include "platform/win32/resources.h"
#include "platform/mfc/module_state.h"

// Runs a set of dialog pages inside one window and reports how the sheet was left. DoModal sizes
// and builds the window, shows the first page, hands the sheet to the modal driver, then destroys
// the window and returns the result. Page switches go through SetActivePage and ShowPageWindow,
// which keep active_ at the page in front. OnOK and OnCancel finish in EndDialog, which only
// records the result and clears open_; the window lives on until DoModal removes it.
DEFINE_RUNTIME_CLASS(CPropertyPage, CDialog, nullptr)
DEFINE_RUNTIME_CLASS(CPropertySheet, CWnd, nullptr)

namespace {

// Pages sit inside a margin below the tabs; the buttons in a row under them.
constexpr int kMargin = 7;
constexpr int kTabHeight = 20;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;

struct SheetButton {
  int id;
  const char* text;
};
// OnCreate places these from left to right in this order, and its starting position is computed
// for exactly four buttons.
constexpr SheetButton kButtons[] = {
    {IDOK, "OK"}, {IDCANCEL, "Cancel"}, {kSheetApplyButton, "Apply"}, {kSheetHelpButton, "Help"}};

}  // namespace

BOOL CPropertyPage::CreatePage(HWND sheet, int x, int y) {
  if (!CreateFromTemplate(sheet, WS_CHILD, x, y)) return FALSE;
  OnInitDialog();
  return TRUE;
}

CPropertySheet::CPropertySheet(const char* caption, CWnd*, UINT selectPage)
    : caption_(caption != nullptr ? caption : ""), active_(static_cast<int>(selectPage)) {}

CPropertySheet::~CPropertySheet() {
  // A window is still attached here when DoModal gave up on its first page. The handle is copied
  // before the object is detached, because the destroy call needs it afterwards.
  const HWND window = m_hWnd;
  if (window == nullptr) return;
  UnsubclassWindow();
  ::DestroyWindow(window);
}

// An index out of range gives null, including the -1 that active_ holds while DoModal opens the
// first page, so callers test the pointer.
CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

// Width and height are maximised separately: pages of 200x100 and 150x180 pixels give 200x180,
// which holds either. A page whose template is not found adds nothing.
SIZE CPropertySheet::PageArea() const {
  SIZE area{0, 0};
  for (const CPropertyPage* page : pages_) {
    const WORD id = static_cast<WORD>(page->GetTemplateId());
    const platform::DialogTemplate* dialog =
        platform::FindDialogTemplate(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_DIALOG), id);
    if (dialog == nullptr) continue;
    area.cx = std::max<LONG>(area.cx, platform::DialogPixelsAcross(dialog->size.cx));
    area.cy = std::max<LONG>(area.cy, platform::DialogPixelsDown(dialog->size.cy));
  }
  return area;
}

INT_PTR CPropertySheet::DoModal() {
  if (m_hWnd != nullptr || pages_.empty()) return -1;
  if (active_ < 0 || active_ >= GetPageCount()) active_ = 0;
  const SIZE area = PageArea();
  const int width = area.cx + 2 * kMargin;
  // From top to bottom: margin, tabs, page, margin, buttons, margin. A page area 100 high gives
  // 100 + 20 + 21 + 23 = 164.
  const int height = area.cy + kTabHeight + 3 * kMargin + kButtonHeight;
  const HWND window = CreateWindowEx(0, platform::DialogWindowClass(), caption_.c_str(), WS_POPUP, 0, 0, width, height, nullptr, 0,
                                     nullptr, nullptr);
  if (window == nullptr) return -1;
  SubclassWindow(window);
  OnCreate();
  platform::ModalDriver* driver = platform::GetModalDriver();
  open_ = true;
  // Cancel is the result unless OnOK or another EndDialog call replaces it.
  result_ = IDCANCEL;
  const int first = active_;
  // No page is in front yet, so ShowPageWindow finds none to hide; it sets active_ itself once the
  // first page has accepted.
  active_ = -1;
  if (driver != nullptr) driver->Opened(*this, first);
  if (!ShowPageWindow(first)) {
    active_ = first;
    open_ = false;
    return -1;
  }
  ShowWindow(m_hWnd, SW_SHOW);
  if (driver != nullptr) driver->Drive(*this);
  // A sheet still open when the driver returns, or when there is no driver, is cancelled, so its
  // pages hear OnCancel before the window goes.
  if (open_) OnCancel();
  if (driver != nullptr) driver->Closed(*this, result_);
  UnsubclassWindow();
  ::DestroyWindow(window);
  return result_;
}

int CPropertySheet::OnCreate() {
  RECT client;
  GetClientRect(m_hWnd, &client);
  const int top = client.bottom - kMargin - kButtonHeight;
  // Right-aligned: a client area 400 wide gives 400 - 7 - 300 - 18 = 75, and the fourth button
  // then ends at 393, one margin from the edge. The factors 4 and 3 must follow the number of
  // buttons.
  int left = client.right - kMargin - kButtonWidth * 4 - kButtonGap * 3;
  for (const SheetButton& button : kButtons) {
    CreateWindowEx(0, "Button", button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP, left, top, kButtonWidth,
                   kButtonHeight, m_hWnd, button.id, nullptr, nullptr);
    left += kButtonWidth + kButtonGap;
  }
  return 0;
}

RECT CPropertySheet::GetTabControlRect() const {
  if (m_hWnd == nullptr) return RECT{0, 0, 0, 0};
  const SIZE area = PageArea();
  return RECT{kMargin, kMargin, kMargin + area.cx, kMargin + kTabHeight + area.cy};
}

BOOL CPropertySheet::ShowPageWindow(int index) {
  CPropertyPage* page = GetPage(index);
  if (page == nullptr) return FALSE;
  // The window is created on the first showing and reused later, so what was entered on a page
  // survives switching away and back.
  if (page->m_hWnd == nullptr && !page->CreatePage(m_hWnd, kMargin, kMargin + kTabHeight)) return FALSE;
  // The page is asked before anything is hidden: if it refuses, the previous page stays visible
  // and active_ is unchanged.
  if (!page->OnSetActive()) return FALSE;
  if (CPropertyPage* left = GetPage(active_); left != nullptr && left->m_hWnd != nullptr) {
    ShowWindow(left->m_hWnd, SW_HIDE);
  }
  active_ = index;
  ShowWindow(page->m_hWnd, SW_SHOW);
  InvalidateRect(page->m_hWnd, nullptr, TRUE);
  UpdateWindow(page->m_hWnd);
  if (platform::ModalDriver* driver = platform::GetModalDriver()) driver->PageShown(page->m_hWnd, page->GetTemplateId());
  return TRUE;
}

BOOL CPropertySheet::SetActivePage(int index) {
  if (GetPage(index) == nullptr) return FALSE;
  if (index == active_) return TRUE;
  // Before the sheet has a window there is nothing to validate or show; the index is only noted
  // and DoModal opens with that page.
  if (m_hWnd == nullptr) {
    active_ = index;
    return TRUE;
  }
  // Validation comes before the switch. The page being left may already have taken its values even
  // if the new page then refuses to become active.
  if (CPropertyPage* left = GetActivePage(); left != nullptr && !left->OnKillActive()) return FALSE;
  return ShowPageWindow(index);
}

HWND CPropertySheet::ShowControl(int id) {
  if (m_hWnd == nullptr) return nullptr;
  // The sheet's own buttons are found first; the parent test accepts only direct children, not a
  // control inside a page.
  if (const HWND own = ::GetDlgItem(m_hWnd, id); own != nullptr && GetParent(own) == m_hWnd) return own;
  // A page that was never shown has no window yet: its template says which controls it holds.
  for (int index = 0; index < GetPageCount(); ++index) {
    const WORD templateId = static_cast<WORD>(GetPage(index)->GetTemplateId());
    const platform::DialogTemplate* dialog =
        platform::FindDialogTemplate(AfxFindResourceHandle(MAKEINTRESOURCE(templateId), RT_DIALOG), templateId);
    if (dialog == nullptr || dialog->FindControl(id) == nullptr) continue;
    // Switching validates the page in front, so a control on another page cannot be reached while
    // that page refuses.
    if (!SetActivePage(index)) return nullptr;
    return GetPage(index)->GetDlgItem(id);
  }
  return nullptr;
}

// Only the page in front is validated and hears OnOK here; the others were validated when they
// were left. The driver is told of every page that has a window, before the sheet closes.
void CPropertySheet::OnOK() {
  CPropertyPage* page = GetActivePage();
  if (page == nullptr || !page->OnKillActive()) return;
  page->OnOK();
  if (platform::ModalDriver* driver = platform::GetModalDriver()) {
    for (CPropertyPage* each : pages_) {
      if (each->m_hWnd != nullptr) driver->PageTaken(each->m_hWnd, each->GetTemplateId());
    }
  }
  EndDialog(IDOK);
}

void CPropertySheet::OnCancel() {
  for (CPropertyPage* page : pages_) {
    if (page->m_hWnd != nullptr) page->OnCancel();
  }
  EndDialog(IDCANCEL);
}

void CPropertySheet::OnApply() {
  CPropertyPage* active = GetActivePage();
  if (active == nullptr || !active->OnKillActive()) return;
  // Unlike OnOK, this reaches each page that was ever given a window, not just the one in front.
  for (CPropertyPage* page : pages_) {
    if (page->m_hWnd != nullptr) page->OnOK();
  }
}

void CPropertySheet::EndDialog(int result) {
  result_ = result;
  open_ = false;
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class gets the command first; what it leaves is either Apply, handled here, or passed
  // on to the shared OK and Cancel handling.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (LOWORD(wParam) != kSheetApplyButton) return platform::HandleOkOrCancel(*this, wParam);
  OnApply();
  return TRUE;
}
