// The value set's grid of pictures and the drop-down that shows it below a
// button until the user picks.
#include "host/control/value_set.h"

#include "host/control/standard_controls.h"
#include "platform/win32/gdi.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/messages.h"

// Holds a grid of bitmaps with one current item, in a child window that starts hidden, and a
// drop-down that positions and shows that window under a button. The two objects point at each
// other without owning, and each destructor clears the other's pointer. A pick stores the item,
// hides the windows and then sends WM_COMMAND to the set's parent.
DEFINE_RUNTIME_CLASS(ZPelnValueSet, CWnd, nullptr)
DEFINE_RUNTIME_CLASS(ZValueSetDropdown, ZDropdown, nullptr)

namespace {
constexpr const char* kValueSetClass = "ZPelnValueSet";
}  // namespace

ZPelnValueSet::~ZPelnValueSet() {
  if (dropdown_ != nullptr) dropdown_->valueSet_ = nullptr;
  FreeBitmaps();
  if (m_hWnd != nullptr) {
    const HWND window = m_hWnd;
    // Detached first, so that the messages of the window's destruction do not reach an object
    // already being destroyed.
    UnsubclassWindow();
    ::DestroyWindow(window);
  }
}

BOOL ZPelnValueSet::Create(DWORD style, CWnd* parent, UINT id) {
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr || m_hWnd != nullptr) return FALSE;
  RegisterPlainWindowClass(kValueSetClass);
  // WS_VISIBLE is removed whatever the caller asked for; the set appears through ShowDropDown.
  const HWND window = CreateWindowEx(0, kValueSetClass, "", (style & ~WS_VISIBLE) | WS_CHILD, 0, 0, 0, 0,
                                     parent->GetSafeHwnd(), static_cast<INT_PTR>(id), nullptr, nullptr);
  if (window == nullptr || !SubclassWindow(window)) return FALSE;
  id_ = id;
  return TRUE;
}

void ZPelnValueSet::SetSpacing(int x, int y) {
  spacingX_ = x;
  spacingY_ = y;
}

void ZPelnValueSet::FreeBitmaps() {
  for (HBITMAP bitmap : bitmaps_) DeleteObject(bitmap);
  bitmaps_.clear();
}

BOOL ZPelnValueSet::SetButtons(const char* const* names, int count, int columns, HINSTANCE instance) {
  // A column count below 1 is refused because SizeToContent divides by it; a count of 0 items is
  // allowed and empties the grid.
  if (names == nullptr || count < 0 || columns < 1) return FALSE;
  // The new bitmaps gather here first, so a failure frees just these and the present grid stays
  // intact.
  std::vector<HBITMAP> loaded;
  int width = 0;
  int height = 0;
  for (int i = 0; i < count; ++i) {
    const HBITMAP bitmap = LoadBitmap(instance, names[i]);
    BITMAP size{};
    if (bitmap == nullptr || GetObject(bitmap, static_cast<int>(sizeof size), &size) == 0) {
      if (bitmap != nullptr) DeleteObject(bitmap);
      for (HBITMAP other : loaded) DeleteObject(other);
      return FALSE;
    }
    // Cells share one size, the largest width and the largest height: pictures of 16x16 and 24x12
    // give cells of 24x16.
    width = size.bmWidth > width ? size.bmWidth : width;
    height = size.bmHeight > height ? size.bmHeight : height;
    loaded.push_back(bitmap);
  }
  FreeBitmaps();
  bitmaps_ = std::move(loaded);
  columns_ = columns;
  itemWidth_ = width;
  itemHeight_ = height;
  // GetItemCount already counts the new bitmaps here, so a current item beyond them falls back to
  // the first.
  if (current_ >= GetItemCount()) current_ = 0;
  return TRUE;
}

void ZPelnValueSet::SizeToContent() {
  if (m_hWnd == nullptr) return;
  // Rounds up to count a partly filled last row: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
  const int rows = (GetItemCount() + columns_ - 1) / columns_;
  SetWindowPos(m_hWnd, nullptr, 0, 0, columns_ * (itemWidth_ + spacingX_), rows * (itemHeight_ + spacingY_),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ZPelnValueSet::SetCurrentItem(int index) {
  if (index >= 0 && index < GetItemCount()) current_ = index;
}

BOOL ZPelnValueSet::PickItem(int index) {
  if (m_hWnd == nullptr || !IsWindowVisible(m_hWnd) || index < 0 || index >= GetItemCount()) return FALSE;
  current_ = index;
  if (dropdown_ != nullptr) {
    dropdown_->Close();
  } else {
    ShowWindow(m_hWnd, SW_HIDE);
  }
  // Sent last, so the parent finds the new current item set and the windows hidden.
  SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id_), kItemPicked),
              reinterpret_cast<LPARAM>(m_hWnd));
  return TRUE;
}

ZValueSetDropdown::~ZValueSetDropdown() {
  if (valueSet_ != nullptr) valueSet_->dropdown_ = nullptr;
}

BOOL ZValueSetDropdown::Create(CWnd* parent, ZPelnValueSet* valueSet) {
  // The popup is created last, so an unusable value set leaves no popup behind.
  if (valueSet == nullptr || valueSet->GetSafeHwnd() == nullptr || !CreatePopup(parent, WS_POPUP, 0)) return FALSE;
  valueSet_ = valueSet;
  valueSet->dropdown_ = this;
  return TRUE;
}

BOOL ZValueSetDropdown::ShowDropDown(CWnd* button) {
  if (valueSet_ == nullptr || !ZDropdown::ShowDropDown(button)) return FALSE;
  const HWND set = valueSet_->GetSafeHwnd();
  if (button != nullptr && button->GetSafeHwnd() != nullptr) {
    // Below the button, in the coordinates of the set's parent.
    RECT rect;
    GetWindowRect(button->GetSafeHwnd(), &rect);
    POINT below{rect.left, rect.bottom};
    // A child window is placed in its parent's client coordinates: a button corner at screen (110,
    // 70) with the client origin at (100, 50) gives (10, 20).
    ScreenToClient(::GetParent(set), &below);
    SetWindowPos(set, nullptr, below.x, below.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(set, SW_SHOW);
  return TRUE;
}

void ZValueSetDropdown::Close() {
  // The set is a child of its own parent, not of the popup, so hiding the popup alone would leave
  // it showing.
  if (valueSet_ != nullptr) ShowWindow(valueSet_->GetSafeHwnd(), SW_HIDE);
  if (m_hWnd != nullptr) ShowWindow(m_hWnd, SW_HIDE);
}
