// The sheet's two pages, its buttons moved right, and its OK reaching
// every page that was shown.
#include "relationships/inference_options_sheet.h"

CKestrovaSheet::CKestrovaSheet(const char* caption, UINT startPage) : CPropertySheet(caption, nullptr, startPage) {
  AddPage(&relationships_);
  AddPage(&cursor_);
}

int CKestrovaSheet::OnCreate() {
  const int result = CPropertySheet::OnCreate();
  // The sheet has no Apply or Help: OK and Cancel take their places.
  RECT applyPlace{};
  RECT helpPlace{};
  const HWND apply = ::GetDlgItem(m_hWnd, kSheetApplyButton);
  const HWND help = ::GetDlgItem(m_hWnd, kSheetHelpButton);
  if (apply == nullptr || help == nullptr) return result;
  GetWindowRect(apply, &applyPlace);
  GetWindowRect(help, &helpPlace);
  ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&applyPlace.left));
  ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&applyPlace.right));
  ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&helpPlace.left));
  ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&helpPlace.right));
  ::DestroyWindow(apply);
  ::DestroyWindow(help);
  const auto moveInto = [this](int id, const RECT& place) {
    if (const HWND button = ::GetDlgItem(m_hWnd, id)) {
      MoveWindow(button, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    }
  };
  moveInto(IDOK, applyPlace);
  moveInto(IDCANCEL, helpPlace);
  return result;
}

void CKestrovaSheet::OnOK() {
  for (int index = 0; index < GetPageCount(); ++index) {
    CPropertyPage* page = GetPage(index);
    if (index == GetActiveIndex() || page->m_hWnd == nullptr) continue;
    // A page left was checked as it was left; one that still refuses writes nothing.
    if (page->OnKillActive()) page->OnOK();
  }
  CPropertySheet::OnOK();
}
