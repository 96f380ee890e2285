// ZSelectCntl: the floating "Selection" bar, one button per candidate when
// several elements lie under the cursor. Headless: a driver points at and
// chooses buttons, and the bar reports each to its owner window.
#pragma once

#include "platform/mfc/wnd.h"

// To the owner, wParam the 1-based button: the pointer is over it / it was chosen.
inline constexpr UINT kSelectCntlButtonPointed = 0x489;
inline constexpr UINT kSelectCntlButtonChosen = 0x48A;

// Sides a bar may dock to and where a floating bar aligns.
inline constexpr DWORD kBarAlignTop = 0x2000;
inline constexpr DWORD kBarAlignBottom = 0x8000;

class ZSelectCntl : public CWnd {
  DECLARE_DYNAMIC(ZSelectCntl)

 public:
  ZSelectCntl() = default;
  ~ZSelectCntl() override;

  // The bar's window inside frame (none: a window of its own), hidden until
  // it floats. FALSE when owner is no window or the bar exists already.
  BOOL Create(DWORD style, HWND frame, HWND owner, UINT id);
  BOOL DestroyWindow();

  void SetButtonCount(int count);
  int GetButtonCount() const { return buttonCount_; }
  // 0-based; -1 for none or a button the bar does not have.
  void SetCurSel(int index);
  int GetCurSel() const { return currentSelection_; }
  void EnableDocking(DWORD sides) { dockingSides_ = sides; }
  DWORD GetDockingSides() const { return dockingSides_; }

  // Shows the bar floating with the given alignment at a screen point.
  void FloatAt(POINT screen, DWORD alignment);
  void Hide();
  // Shown by the bar's own state: a frame that is hidden itself does not hide it.
  bool IsShown() const { return shown_; }
  POINT GetFloatingPoint() const { return floatingPoint_; }
  DWORD GetAlignment() const { return alignment_; }

  // The bar floating now, null when none is shown: what a person at the
  // host can click.
  static ZSelectCntl* Floating();

  // What the user does while the bar is shown; buttons are 1-based and
  // anything outside the bar's buttons is not reported.
  void PointAtButton(int button);
  void ChooseButton(int button);

 private:
  void Report(UINT message, int button);

  HWND owner_ = nullptr;
  int buttonCount_ = 0;
  int currentSelection_ = -1;
  DWORD dockingSides_ = 0;
  DWORD alignment_ = 0;
  POINT floatingPoint_{0, 0};
  bool shown_ = false;
};
