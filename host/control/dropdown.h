// ZDropdown: what the host's pickers share. A picker is a popup window made
// for a parent; it opens beside the button that asked for it and closes when
// the user has picked, telling the parent.
#pragma once

#include "platform/mfc/wnd.h"

class ZDropdown : public CWnd {
  DECLARE_DYNAMIC(ZDropdown)

 public:
  ZDropdown() = default;
  // Destroys the window.
  ~ZDropdown() override;

  BOOL DestroyWindow();
  // Opens below button (null: where it is). FALSE without a window.
  BOOL ShowDropDown(CWnd* button);
  bool IsDroppedDown() const;

 protected:
  // The popup window owned by parent's window, hidden. FALSE when parent has
  // no window or the picker has one already.
  BOOL CreatePopup(CWnd* parent, DWORD style, UINT id);
  // Closes the popup and sends message to the parent, as a pick does.
  void ClosePicked(UINT message, WPARAM wParam);

 private:
  HWND parent_ = nullptr;
};
