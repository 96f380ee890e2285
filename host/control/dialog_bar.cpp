// The dialog bar: its window, the sections it shows in order, and their
// layout side by side from the left.
#include "host/control/dialog_bar.h"

#include <algorithm>

#include "host/control/standard_controls.h"
#include "platform/mfc/module_state.h"

// Manages a strip window holding an ordered list of sections. InsertDialog creates or reparents a
// section's window, links the section to the bar and lays the row out again; RemoveDialog undoes
// the link. The bar does not own its sections: it keeps plain pointers, and each listed section
// points back through bar_.
DEFINE_RUNTIME_CLASS(ZDialogBar, CWnd, nullptr)

namespace {

constexpr const char* kBarClass = "ZDialogBar";
constexpr int kBarHeight = 40;

}  // namespace

ZDialogBar::~ZDialogBar() { DestroyWindow(); }

BOOL ZDialogBar::Create(HWND parent, UINT id) {
  if (m_hWnd != nullptr || !IsWindow(parent)) return FALSE;
  RegisterPlainWindowClass(kBarClass);
  RECT client;
  GetClientRect(parent, &client);
  const HWND window = CreateWindowEx(0, kBarClass, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, kBarHeight, parent,
                                     static_cast<INT_PTR>(id), nullptr, nullptr);
  return window != nullptr && SubclassWindow(window);
}

BOOL ZDialogBar::DestroyWindow() {
  // Sections may outlive the bar, so their back pointers are cleared before the list is dropped; a
  // section can then be inserted elsewhere.
  for (ZSectionDlg* section : sections_) section->bar_ = nullptr;
  sections_.clear();
  const HWND window = m_hWnd;
  const BOOL destroyed = window != nullptr && ::DestroyWindow(window);
  UnsubclassWindow();
  return destroyed;
}

BOOL ZDialogBar::InsertDialog(ZSectionDlg* section, HINSTANCE resources, int position, int show) {
  if (section == nullptr || section->bar_ != nullptr || m_hWnd == nullptr) return FALSE;
  if (section->GetSafeHwnd() == nullptr) {
    const HINSTANCE saved = AfxGetResourceHandle();
    if (resources != nullptr) AfxSetResourceHandle(resources);
    const BOOL created = section->Create(this);
    // The resource handle is module-wide state, so it is restored before the result is checked, on
    // failure too.
    AfxSetResourceHandle(saved);
    if (!created) return FALSE;
  } else if (GetParent(section->GetSafeHwnd()) != m_hWnd) {
    SetParent(section->GetSafeHwnd(), m_hWnd);
  }
  // With two sections, position 1 inserts between them, while 2, 7 or -1 appends.
  const auto at = position < 0 || static_cast<std::size_t>(position) > sections_.size()
                      ? sections_.end()
                      : sections_.begin() + position;
  sections_.insert(at, section);
  section->bar_ = this;
  if (show != 0) ShowWindow(section->GetSafeHwnd(), SW_SHOWNA);
  Layout();
  return TRUE;
}

BOOL ZDialogBar::RemoveDialog(ZSectionDlg* section, int hide) {
  const auto found = std::find(sections_.begin(), sections_.end(), section);
  if (found == sections_.end()) return FALSE;
  // The section's window stays a child of the bar. With hide 0 it also stays visible where it was,
  // though Layout no longer counts it.
  sections_.erase(found);
  section->bar_ = nullptr;
  if (hide != 0 && section->GetSafeHwnd() != nullptr) ShowWindow(section->GetSafeHwnd(), SW_HIDE);
  Layout();
  return TRUE;
}

void ZDialogBar::Layout() {
  int left = 0;
  for (ZSectionDlg* section : sections_) {
    RECT rect;
    // A section without a window takes no room. A hidden one still does, as visibility is not
    // checked. Widths of 120 and 80 put the sections at 0 and 120, and the next at 200.
    if (!GetWindowRect(section->GetSafeHwnd(), &rect)) continue;
    const int width = rect.right - rect.left;
    SetWindowPos(section->GetSafeHwnd(), nullptr, left, 0, width, rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    left += width;
  }
}
