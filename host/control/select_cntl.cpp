// The selection bar's window, its buttons and its reports to the owner.
#include "host/control/select_cntl.h"

#include <string>

#include "host/control/standard_controls.h"
#include "platform/trace.h"

// Runs a bar of equal square buttons that floats at a screen point and reports to an owner window.
// Create makes it hidden, SetButtonCount sets the width that the next FloatAt uses, and
// PointAtButton and ChooseButton send messages through Report while the bar is shown. All bars
// share g_floating, the one that floated last, until it is hidden or destroyed.
DEFINE_RUNTIME_CLASS(ZSelectCntl, CWnd, nullptr)

namespace {

constexpr const char* kSelectBarClass = "ZSelectCntl";
constexpr int kButtonSize = 24;
constexpr int kBarBorder = 2;

ZSelectCntl* g_floating = nullptr;

}  // namespace

ZSelectCntl::~ZSelectCntl() { DestroyWindow(); }

BOOL ZSelectCntl::Create(DWORD style, HWND frame, HWND owner, UINT id) {
  if (m_hWnd != nullptr || !IsWindow(owner)) return FALSE;
  RegisterPlainWindowClass(kSelectBarClass);
  const bool inFrame = IsWindow(frame) != FALSE;
  // The bar appears only when it floats with candidates on it.
  DWORD windowStyle = style & ~WS_VISIBLE;
  // A child window needs a parent, so without a frame the bar becomes a popup.
  if (!inFrame) windowStyle = (windowStyle & ~WS_CHILD) | WS_POPUP;
  const HWND window = CreateWindowEx(0, kSelectBarClass, "", windowStyle, 0, 0, kButtonSize, kButtonSize,
                                     inFrame ? frame : nullptr, static_cast<INT_PTR>(id), nullptr, nullptr);
  if (window == nullptr) return FALSE;
  if (!SubclassWindow(window)) {
    ::DestroyWindow(window);
    return FALSE;
  }
  owner_ = owner;
  return TRUE;
}

BOOL ZSelectCntl::DestroyWindow() {
  const HWND window = m_hWnd;
  const BOOL destroyed = window != nullptr && ::DestroyWindow(window);
  UnsubclassWindow();
  owner_ = nullptr;
  shown_ = false;
  // Floating must not hand out a destroyed bar; the test leaves another bar's entry alone.
  if (g_floating == this) g_floating = nullptr;
  return destroyed;
}

void ZSelectCntl::SetButtonCount(int count) {
  buttonCount_ = count > 0 ? count : 0;
  // If button 3 was selected and the count drops to 3, the valid indexes are 0 to 2 and the
  // selection is cleared.
  if (currentSelection_ >= buttonCount_) currentSelection_ = -1;
}

void ZSelectCntl::SetCurSel(int index) { currentSelection_ = index >= 0 && index < buttonCount_ ? index : -1; }

void ZSelectCntl::FloatAt(POINT screen, DWORD alignment) {
  if (m_hWnd == nullptr) return;
  floatingPoint_ = screen;
  alignment_ = alignment;
  POINT at = screen;
  // A child is placed in its parent's client coordinates, while a popup without a parent keeps the
  // screen point.
  if (const HWND parent = GetParent(m_hWnd); parent != nullptr) ScreenToClient(parent, &at);
  // Three buttons make the window 3 * 24 + 2 * 2 = 76 wide and 24 + 2 * 2 = 28 high.
  MoveWindow(m_hWnd, at.x, at.y, buttonCount_ * kButtonSize + 2 * kBarBorder, kButtonSize + 2 * kBarBorder, TRUE);
  ShowWindow(m_hWnd, SW_SHOW);
  shown_ = true;
  g_floating = this;
  platform::Trace("candidates", std::to_string(buttonCount_));
}

void ZSelectCntl::Hide() {
  if (m_hWnd != nullptr) ShowWindow(m_hWnd, SW_HIDE);
  shown_ = false;
  if (g_floating == this) g_floating = nullptr;
}

ZSelectCntl* ZSelectCntl::Floating() { return g_floating; }

void ZSelectCntl::PointAtButton(int button) { Report(kSelectCntlButtonPointed, button); }

void ZSelectCntl::ChooseButton(int button) { Report(kSelectCntlButtonChosen, button); }

void ZSelectCntl::Report(UINT message, int button) {
  // Buttons count from 1 here, unlike SetCurSel: of three, 1 to 3 are reported, 0 and 4 dropped.
  // The owner is checked each time because its window may have gone since Create.
  if (!IsShown() || button < 1 || button > buttonCount_ || !IsWindow(owner_)) return;
  SendMessage(owner_, message, static_cast<WPARAM>(button), 0);
}
