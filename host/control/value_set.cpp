// Picture entry sets and the drop-down that opens one.
#include "host/control/value_set.h"

#include "host/control/standard_controls.h"
#include "platform/win32/window.h"

DEFINE_RUNTIME_CLASS(ZPelnValueSet, CWnd, nullptr)
DEFINE_RUNTIME_CLASS(ZValueSetDropdown, ZDropdown, nullptr)

namespace {

constexpr const char* kValueSetClass = "ZPelnValueSet";
// Each entry's picture cell, in pixels.
constexpr int kCellSide = 24;

}  // namespace

BOOL ZPelnValueSet::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr || m_hWnd != nullptr) return FALSE;
  RegisterPlainWindowClass(kValueSetClass);
  const HWND window = CreateWindowEx(0, kValueSetClass, "", style, rect.left, rect.top, rect.right - rect.left,
                                     rect.bottom - rect.top, parent->GetSafeHwnd(), static_cast<INT_PTR>(id), nullptr,
                                     nullptr);
  if (window == nullptr || !SubclassWindow(window)) return FALSE;
  id_ = id;
  return TRUE;
}

void ZPelnValueSet::SetSpacing(int x, int y) {
  spacingX_ = x;
  spacingY_ = y;
}

void ZPelnValueSet::SetButtons(std::vector<std::string> bitmapNames, int columns) {
  names_ = std::move(bitmapNames);
  columns_ = columns > 0 ? columns : 1;
  selected_ = -1;
}

void ZPelnValueSet::SizeToContent() {
  const int count = GetCount();
  const int rows = (count + columns_ - 1) / columns_;
  const int columns = count < columns_ ? count : columns_;
  MoveWindow(m_hWnd, 0, 0, columns * (kCellSide + spacingX_), rows * (kCellSide + spacingY_), FALSE);
}

BOOL ZPelnValueSet::SetSelectedIndex(int index) {
  if (index < 0 || index >= GetCount()) return FALSE;
  selected_ = index;
  return TRUE;
}

BOOL ZValueSetDropdown::Create(CWnd* parent, ZPelnValueSet* valueSet) {
  if (valueSet == nullptr || valueSet->GetSafeHwnd() == nullptr || !CreatePopup(parent, WS_BORDER, valueSet->GetId())) {
    return FALSE;
  }
  SetParent(valueSet->GetSafeHwnd(), m_hWnd);
  ShowWindow(valueSet->GetSafeHwnd(), SW_SHOW);
  valueSet_ = valueSet;
  return TRUE;
}

BOOL ZValueSetDropdown::PickIndex(int index) {
  if (!IsDroppedDown() || valueSet_ == nullptr || !valueSet_->SetSelectedIndex(index)) return FALSE;
  ClosePicked(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(valueSet_->GetId()), ZVSN_PICKED));
  return TRUE;
}
