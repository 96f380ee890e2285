// ZPelnValueSet and ZValueSetDropdown: a set of picture entries in a grid,
// one of them chosen, and the drop-down that shows such a set under the
// button that opens it. A pick reaches the drop-down's parent as WM_COMMAND
// with the set's control id and ZVSN_PICKED.
#pragma once

#include <string>
#include <vector>

#include "host/control/dropdown.h"

inline constexpr WORD ZVSN_PICKED = 1;

class ZPelnValueSet : public CWnd {
  DECLARE_DYNAMIC(ZPelnValueSet)

 public:
  // A child of parent with the style and control id given.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetSpacing(int x, int y);
  // Entries by bitmap name, in rows of `columns`.
  void SetButtons(std::vector<std::string> bitmapNames, int columns);
  void EnableTracking(BOOL track) { tracking_ = track != FALSE; }
  // Sized to its entries.
  void SizeToContent();

  int GetCount() const { return static_cast<int>(names_.size()); }
  // -1 before anything was chosen.
  int GetSelectedIndex() const { return selected_; }
  // FALSE outside the entries.
  BOOL SetSelectedIndex(int index);
  const std::string& GetButtonName(int index) const { return names_[static_cast<std::size_t>(index)]; }
  UINT GetId() const { return id_; }

 private:
  std::vector<std::string> names_;
  int columns_ = 1;
  int spacingX_ = 0;
  int spacingY_ = 0;
  bool tracking_ = false;
  int selected_ = -1;
  UINT id_ = 0;
};

class ZValueSetDropdown : public ZDropdown {
  DECLARE_DYNAMIC(ZValueSetDropdown)

 public:
  // The drop-down's popup, owned by parent, with the set moved into it.
  BOOL Create(CWnd* parent, ZPelnValueSet* valueSet);
  ZPelnValueSet* GetValueSet() const { return valueSet_; }
  // The user picks entry index in the open drop-down: chosen, closed and
  // reported. FALSE, nothing sent, while it is closed or for no such entry.
  BOOL PickIndex(int index);

 private:
  ZPelnValueSet* valueSet_ = nullptr;  // not owned
};
