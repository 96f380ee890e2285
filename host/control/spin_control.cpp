// The spin control ("msctls_updown32") as dialogs use it here: a range and
// a position that its dialog sets and reads; it has no buddy of its own.
#include <algorithm>
#include <map>

#include "host/control/control_messages.h"
#include "host/control/standard_procedures.h"
#include "platform/win32/messages.h"

namespace {

struct SpinState {
  int low = 0;
  int high = 100;
  int position = 0;
};

std::map<HWND, SpinState>& SpinStates() {
  // Never destroyed: windows may still go while the process exits.
  static auto& states = *new std::map<HWND, SpinState>;
  return states;
}

}  // namespace

LRESULT SpinControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UDM_SETRANGE32: {
      SpinState& state = SpinStates()[window];
      state.low = static_cast<int>(wParam);
      state.high = static_cast<int>(lParam);
      return 0;
    }
    case UDM_SETPOS32: {
      SpinState& state = SpinStates()[window];
      const int previous = state.position;
      state.position = std::clamp(static_cast<int>(lParam), std::min(state.low, state.high),
                                  std::max(state.low, state.high));
      return previous;
    }
    case UDM_GETPOS32:
      return SpinStates()[window].position;
    case WM_DESTROY:
      SpinStates().erase(window);
      [[fallthrough]];
    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
