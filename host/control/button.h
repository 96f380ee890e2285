// ZButton: the host's push button. Style 2 makes it a button that keeps a
// pressed (checked) state; a BS_SPLITBUTTON window style makes a click ask the
// owner for a drop-down (WM_NOTIFY ZBN_DROPDOWN).
#pragma once

#include "platform/mfc/wnd.h"

class ZButton : public CWnd {
  DECLARE_DYNAMIC(ZButton)

 public:
  // The window class "ZButton", so that templates can use it.
  static BOOL RegisterControlClass();

  // 0 an ordinary push button, 2 a button that keeps its state.
  void SetButtonStyle(int style) { style_ = style; }
  int GetButtonStyle() const { return style_; }
  // kStateOn is set while a state button is pressed in (checked).
  UINT GetState() const;
  static constexpr UINT kStateOn = 0x100;
  static constexpr int kStateButton = 2;

 protected:
  LRESULT OnClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnGetState(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  int style_ = 0;
};

// ZSpacer: an empty control that only takes room in a ribbon's layout.
class ZSpacer : public CWnd {
  DECLARE_DYNAMIC(ZSpacer)

 public:
  static BOOL RegisterControlClass();
};
