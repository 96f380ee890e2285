// Key state, mouse capture, focus and cursor position: the input state that
// the host's script drives and that commands read back.
#include "platform/win32/input.h"

#include <array>

#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace {

// The toggle is kept apart from the held state because it outlasts the release: it changes on a
// press and stays until the next one.
struct KeyState {
  bool down = false;
  bool toggled = false;
};

// The window handles are bare references that own nothing, so a destroyed window has to be cleared
// out through ForgetWindowInput or it would still be reported here.
struct InputState {
  std::array<KeyState, 256> keys{};
  HWND capture = nullptr;
  HWND focus = nullptr;
  POINT cursor;
  bool cursorPosFailing = false;
};

InputState& State() {
  static InputState state;
  return state;
}

// Null for codes outside 0 to 255, which lets the readers answer "up" and SetKeyDown ignore the
// call.
const KeyState* KeyOf(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= static_cast<int>(State().keys.size())) return nullptr;
  return &State().keys[static_cast<std::size_t>(virtualKey)];
}

// As a signed 16-bit value this is -32768, so callers may test a key with "< 0".
constexpr SHORT kDownBit = static_cast<SHORT>(0x8000);

}  // namespace

SHORT GetKeyState(int virtualKey) {
  const KeyState* key = KeyOf(virtualKey);
  if (key == nullptr) return 0;
  // A key held after its first press gives 0x8001; once released it gives 0x0001.
  return static_cast<SHORT>((key->down ? kDownBit : 0) | (key->toggled ? 1 : 0));
}

SHORT GetAsyncKeyState(int virtualKey) {
  const KeyState* key = KeyOf(virtualKey);
  return key != nullptr && key->down ? kDownBit : 0;
}

HWND SetCapture(HWND window) {
  InputState& state = State();
  if (!IsWindow(window)) return nullptr;
  const HWND previous = state.capture;
  // Stored before the message goes out, so a handler that calls GetCapture already sees the new
  // owner.
  state.capture = window;
  if (previous != nullptr && previous != window) {
    SendMessage(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  }
  return previous;
}

BOOL ReleaseCapture() {
  InputState& state = State();
  const HWND previous = state.capture;
  state.capture = nullptr;
  if (previous != nullptr) SendMessage(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return State().capture; }

HWND SetFocus(HWND window) {
  InputState& state = State();
  // A null window is allowed and takes the focus away from everyone.
  if (window != nullptr && !IsWindow(window)) return nullptr;
  const HWND previous = state.focus;
  if (window == previous) return previous;
  state.focus = window;
  if (previous != nullptr) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // The loser's handler may have moved the focus on or destroyed the window.
  if (window != nullptr && state.focus == window && IsWindow(window)) {
    SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  }
  return previous;
}

HWND GetFocus() { return State().focus; }

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr || State().cursorPosFailing) return FALSE;
  *point = State().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  State().cursor = POINT{x, y};
  return TRUE;
}

namespace platform {

void SetKeyDown(int virtualKey, bool down) {
  if (KeyOf(virtualKey) == nullptr) return;
  KeyState& key = State().keys[static_cast<std::size_t>(virtualKey)];
  // Only a change from up to down flips the toggle: down, down, up flips it once, so key repeat
  // does no harm.
  if (down && !key.down) key.toggled = !key.toggled;
  key.down = down;
}

void SetCursorPosFailing(bool failing) { State().cursorPosFailing = failing; }

// Also ends a simulated cursor failure; windows that held capture or focus get no message.
void ResetInputState() { State() = InputState{}; }

void ForgetWindowInput(HWND window) {
  InputState& state = State();
  if (state.capture == window) state.capture = nullptr;
  if (state.focus == window) state.focus = nullptr;
}

}  // namespace platform
