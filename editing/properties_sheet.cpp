// The properties sheet's layout: widened for a square preview frame right of
// the tabs, no Apply, Help disabled, the buttons right-aligned with the frame.
#include "editing/properties_sheet.h"

#include <string>

#include "editing/property_page_fields.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/resources.h"

IMPLEMENT_DYNAMIC(CSkPropertiesSheet, CPropertySheet)

namespace {

constexpr int kPreviewCaptionId = 12453;
constexpr int kPreviewInset = 10;
constexpr DWORD kGroupBoxStyle = 0x54000007;

void MoveBy(HWND parent, HWND button, int dx) {
  if (button == nullptr) return;
  const RECT place = ClientPlaceOf(parent, button);
  MoveWindow(button, place.left + dx, place.top, place.right - place.left, place.bottom - place.top, TRUE);
}

}  // namespace

PreviewFrameLayout LayOutPreviewFrame(const RECT& tabs) {
  const int height = tabs.bottom - tabs.top;
  const int side = height / 2;
  const int left = tabs.right + (3 * tabs.left) / 2;
  return {height / 2 + 2 * tabs.left, RECT{left, tabs.top, left + side, tabs.top + side}};
}

CSkPropertiesSheet::~CSkPropertiesSheet() { preview_.Release(); }

CSkPropertiesSheet* CSkPropertiesSheet::OfPage(const CPropertyPage& page) {
  if (page.m_hWnd == nullptr) return nullptr;
  CWnd* parent = CWnd::FromHandlePermanent(GetParent(page.m_hWnd));
  return parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CSkPropertiesSheet))
             ? static_cast<CSkPropertiesSheet*>(parent)
             : nullptr;
}

int CSkPropertiesSheet::OnCreate() {
  if (CPropertySheet::OnCreate() == -1) return -1;
  const PreviewFrameLayout layout = LayOutPreviewFrame(GetTabControlRect());
  RECT sheet{};
  GetWindowRect(m_hWnd, &sheet);
  SetWindowPos(m_hWnd, nullptr, 0, 0, sheet.right - sheet.left + layout.widening, sheet.bottom - sheet.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

  char caption[256] = {};
  LoadString(AfxGetResourceHandle(), kPreviewCaptionId, caption, static_cast<int>(sizeof caption));
  const RECT& frame = layout.frame;
  frame_ = CreateWindowEx(0, "Button", caption, kGroupBoxStyle, frame.left, frame.top, frame.right - frame.left,
                          frame.bottom - frame.top, m_hWnd, kPreviewFrameId, nullptr, nullptr);
  if (frame_ != nullptr) {
    RECT area{};
    GetClientRect(frame_, &area);
    area = RECT{area.left + kPreviewInset, area.top + 2 * kPreviewInset, area.right - kPreviewInset,
                area.bottom - kPreviewInset};
    if (SUCCEEDED(preview_.Create(frame_, area, selection_))) preview_.Update();
  }
  PlaceButtons(frame);
  return 0;
}

void CSkPropertiesSheet::PlaceButtons(const RECT& frame) {
  if (const HWND apply = ::GetDlgItem(m_hWnd, kSheetApplyButton)) ::DestroyWindow(apply);
  const HWND ok = ::GetDlgItem(m_hWnd, IDOK);
  const HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL);
  const HWND help = ::GetDlgItem(m_hWnd, kSheetHelpButton);
  if (ok == nullptr || cancel == nullptr || help == nullptr) return;
  const RECT okPlace = ClientPlaceOf(m_hWnd, ok);
  const RECT cancelPlace = ClientPlaceOf(m_hWnd, cancel);
  const RECT helpPlace = ClientPlaceOf(m_hWnd, help);
  const int gap = cancelPlace.left - okPlace.right;
  MoveBy(m_hWnd, help, frame.right - helpPlace.right);
  const int cancelShift = (frame.right - (helpPlace.right - helpPlace.left) - gap) - cancelPlace.right;
  MoveBy(m_hWnd, cancel, cancelShift);
  MoveBy(m_hWnd, ok, cancelShift);
  EnableWindow(help, FALSE);
}

void CSkPropertiesSheet::OnOK() {
  CPropertyPage* active = GetActivePage();
  if (active == nullptr || !active->OnKillActive()) return;
  for (int index = 0; index < GetPageCount(); ++index) {
    CPropertyPage* page = GetPage(index);
    auto* writer = dynamic_cast<PropertiesPageWrite*>(page);
    if (page->m_hWnd == nullptr || writer == nullptr) continue;
    if (!writer->WriteValues()) {
      SetActivePage(index);
      return;
    }
  }
  CPropertySheet::OnOK();
}
