// The grid window's records and cells, and the user's typing into them.
#include "host/zgrid/grid_window.h"

#include "host/control/standard_controls.h"

// Keeps a grid of UTF-8 strings behind a subclassed child window. Create makes the window and
// copies the column definitions, whose count sets the width of each row added later, so it must
// come before any record. Program writes go straight to a cell, while user typing first passes the
// column's read-only flag and byte limit and may then add a row. Lookups from a bare window handle
// go through the window library's map of attached objects.
DEFINE_RUNTIME_CLASS(ZGridWindow, CWnd, nullptr)

namespace {

constexpr const char* kGridClass = "ZGridWindow";

// The longest start of text within limit bytes that ends between characters.
std::string CutToLimit(const std::string& text, LONG limit) {
  // Zero or a negative limit means no limit. Past this line the text is longer than the limit, so
  // text[end] below is a valid index.
  if (limit <= 0 || text.size() <= static_cast<std::size_t>(limit)) return text;
  // With "aé" (bytes 61 C3 A9) and limit 2, text[2] is the continuation byte A9, so end drops to
  // 1, where C3 starts a character, and "a" is returned.
  std::size_t end = static_cast<std::size_t>(limit);
  // A continuation byte would be split from its character's lead byte.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

// The handle is saved because UnsubclassWindow clears m_hWnd. Detaching first keeps the messages
// of destruction away from an object already being destroyed.
ZGridWindow::~ZGridWindow() {
  if (m_hWnd != nullptr) {
    const HWND window = m_hWnd;
    UnsubclassWindow();
    ::DestroyWindow(window);
  }
}

// Definitions are copied, so later changes to a ZGridColumn do not reach the grid. It starts
// without rows; the caller adds the first.
BOOL ZGridWindow::Create(const ZGridDefinition& definition, CWnd* parent, UINT id) {
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr || m_hWnd != nullptr || definition.columns == nullptr ||
      definition.columnCount <= 0) {
    return FALSE;
  }
  RegisterPlainWindowClass(kGridClass);
  const RECT& place = definition.place;
  const HWND window =
      CreateWindowEx(0, kGridClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, place.left, place.top,
                     place.right - place.left, place.bottom - place.top, parent->GetSafeHwnd(),
                     static_cast<INT_PTR>(id), nullptr, nullptr);
  if (window == nullptr || !SubclassWindow(window)) return FALSE;
  flags_ = definition.flags;
  for (int i = 0; i < definition.columnCount; ++i) {
    ZGridColumnDefinition column;
    definition.columns[i]->GetColumnDefinition(&column);
    columns_.push_back(std::move(column));
  }
  return TRUE;
}

ZGridWindow* ZGridWindow::OfWindow(HWND window) {
  // FromHandlePermanent finds attached objects without making temporary ones, and the cast turns
  // away windows of other classes.
  return window != nullptr ? dynamic_cast<ZGridWindow*>(CWnd::FromHandlePermanent(window)) : nullptr;
}

ZGridWindow* ZGridWindow::OfControl(HWND control) {
  if (control == nullptr) return nullptr;
  if (ZGridWindow* grid = OfWindow(control)) return grid;
  const int id = GetDlgCtrlID(control);
  // Searches the direct children of the control's parent; both the class and the id must match, so
  // another grid in the same dialog is passed over.
  for (HWND child = GetWindow(GetParent(control), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ZGridWindow* grid = OfWindow(child); grid != nullptr && GetDlgCtrlID(child) == id) return grid;
  }
  return nullptr;
}

// Builds the row from a count: three columns give three empty strings.
void ZGridWindow::CreateEmptyRecord() { rows_.emplace_back(columns_.size()); }

// A row equal to the record count is allowed and appends; a smaller one moves the later records
// down by one.
BOOL ZGridWindow::InsertEmptyRecord(int row) {
  if (row < 0 || row > GetRecordCount()) return FALSE;
  rows_.emplace(rows_.begin() + row, columns_.size());
  return TRUE;
}

bool ZGridWindow::HasCell(int row, int column) const {
  return row >= 0 && row < GetRecordCount() && column >= 0 && column < GetColumnCount();
}

BOOL ZGridWindow::GetCellString(int row, int column, std::string* text) const {
  if (text == nullptr || !HasCell(row, column)) return FALSE;
  *text = rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  return TRUE;
}

// Applies neither the read-only flag nor the text limit; those bind typing alone.
BOOL ZGridWindow::SetCellString(int row, int column, const std::string& text) {
  if (!HasCell(row, column)) return FALSE;
  rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
  return TRUE;
}

BOOL ZGridWindow::TypeIntoCell(int row, int column, const std::string& text) {
  if (!HasCell(row, column)) return FALSE;
  const ZGridColumnDefinition& definition = columns_[static_cast<std::size_t>(column)];
  if (definition.readOnly != 0) return FALSE;
  SetCellString(row, column, CutToLimit(text, definition.textLimit));
  // With three records, typing into row 2 adds row 3, while typing into row 0 adds none. Empty
  // text typed into the last row adds one too.
  if ((flags_ & kGridAddsRecords) != 0 && row == GetRecordCount() - 1) CreateEmptyRecord();
  return TRUE;
}
