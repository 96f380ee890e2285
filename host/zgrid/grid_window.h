// The grid library: ZGridColumn, what one column shows and lets the user
// type, and ZGridWindow, a child window of text cells in rows (records)
// and columns, with an empty new-record row last that grows the grid.
#pragma once

#include <string>
#include <vector>

#include "platform/mfc/wnd.h"

struct ZGridColumnDefinition {
  LONG kind = 0;           // 0: text cells
  LONG width = 100;        // in dialog units
  LONG textLimit = 255;    // the longest text, in bytes, a user types into a cell; 0: no limit
  LONG readOnly = 1;       // nonzero: the user cannot type into the column
  std::string caption;     // UTF-8
};

class ZGridColumn {
 public:
  void GetColumnDefinition(ZGridColumnDefinition* definition) const { *definition = definition_; }
  void SetColumnDefinition(const ZGridColumnDefinition& definition) { definition_ = definition; }

 private:
  ZGridColumnDefinition definition_;
};

// Typing into the last row makes it a record and adds a new empty row.
inline constexpr DWORD kGridAddsRecords = 0x1;

struct ZGridDefinition {
  DWORD flags;
  RECT place;  // in the parent's client coordinates
  const ZGridColumn* const* columns;
  int columnCount;
};

class ZGridWindow : public CWnd {
  DECLARE_DYNAMIC(ZGridWindow)

 public:
  ~ZGridWindow() override;
  // A visible child of parent with the columns as they are now; FALSE
  // without a parent window, without columns or when made already.
  BOOL Create(const ZGridDefinition& definition, CWnd* parent, UINT id);
  // The grid whose window this is, or null.
  static ZGridWindow* OfWindow(HWND window);
  // The grid of control: control itself, or the grid made over it (a
  // sibling of the same id); null when there is none.
  static ZGridWindow* OfControl(HWND control);

  // An empty record appended.
  void CreateEmptyRecord();
  int GetRecordCount() const { return static_cast<int>(rows_.size()); }
  // An empty record at row, from 0 to the record count; FALSE elsewhere.
  BOOL InsertEmptyRecord(int row);
  // FALSE for a cell the grid does not have.
  BOOL GetCellString(int row, int column, std::string* text) const;
  BOOL SetCellString(int row, int column, const std::string& text);
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }

  // The user types text over a cell, cut to the column's limit at a
  // character's start; FALSE for a read-only column or a cell the grid does
  // not have.
  BOOL TypeIntoCell(int row, int column, const std::string& text);

 private:
  bool HasCell(int row, int column) const;

  DWORD flags_ = 0;
  std::vector<ZGridColumnDefinition> columns_;
  std::vector<std::vector<std::string>> rows_;
};
