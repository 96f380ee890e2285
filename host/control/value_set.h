// ZPelnValueSet: a grid of pictures of which one is current, and
// ZValueSetDropdown, which opens a value set under a button. A pick makes the
// item current, closes the drop-down and tells the set's parent.
#pragma once

#include <vector>

#include "host/control/dropdown.h"
#include "platform/win32/gdi.h"

class ZValueSetDropdown;

class ZPelnValueSet : public CWnd {
  DECLARE_DYNAMIC(ZPelnValueSet)

 public:
  // The parent hears a pick as WM_COMMAND with this code and the set's id.
  static constexpr WORD kItemPicked = 1;

  ~ZPelnValueSet() override;
  // A hidden child window of parent; FALSE when parent has no window.
  BOOL Create(DWORD style, CWnd* parent, UINT id);
  void SetSpacing(int x, int y);
  // One item a bitmap, loaded by name from instance, laid out in columns.
  // FALSE, keeping the items, when a bitmap is missing.
  BOOL SetButtons(const char* const* names, int count, int columns, HINSTANCE instance);
  void EnableTracking(BOOL on) { tracking_ = on; }
  // The window takes the size of its grid.
  void SizeToContent();

  int GetItemCount() const { return static_cast<int>(bitmaps_.size()); }
  int GetCurrentItem() const { return current_; }
  // An index outside the items changes nothing.
  void SetCurrentItem(int index);
  // The user picks an item of the shown set. FALSE, nothing sent, while it
  // is hidden or for an index outside the items.
  BOOL PickItem(int index);

 private:
  friend class ZValueSetDropdown;
  void FreeBitmaps();

  std::vector<HBITMAP> bitmaps_;
  int columns_ = 1;
  int spacingX_ = 0;
  int spacingY_ = 0;
  int itemWidth_ = 0;
  int itemHeight_ = 0;
  int current_ = 0;
  BOOL tracking_ = FALSE;
  UINT id_ = 0;
  ZValueSetDropdown* dropdown_ = nullptr;  // not owned
};

class ZValueSetDropdown : public ZDropdown {
  DECLARE_DYNAMIC(ZValueSetDropdown)

 public:
  ~ZValueSetDropdown() override;
  // The value set stays its owner's; it must outlive the drop-down's use.
  BOOL Create(CWnd* parent, ZPelnValueSet* valueSet);
  // Shows the value set below button.
  BOOL ShowDropDown(CWnd* button);
  // Hides the value set and the drop-down.
  void Close();

 private:
  friend class ZPelnValueSet;
  ZPelnValueSet* valueSet_ = nullptr;
};
