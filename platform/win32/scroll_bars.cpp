// Scroll ranges by window and bar, kept until the window goes.
#include "platform/win32/scroll_bars.h"

#include <map>
#include <utility>

#include "platform/win32/window.h"

namespace {

using Range = std::pair<int, int>;

// One map shared by the functions below, built on first use.
std::map<std::pair<HWND, int>, Range>& Ranges() {
  static std::map<std::pair<HWND, int>, Range> ranges;
  return ranges;
}

bool IsBar(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

}  // namespace

BOOL SetScrollRange(HWND window, int bar, int minimum, int maximum, BOOL) {
  if (!IsWindow(window) || !IsBar(bar)) return FALSE;
  // Empty ranges are not stored, so a range of 5 to 5 reads back as 0 and 0.
  if (minimum == maximum) {
    Ranges().erase({window, bar});
  } else {
    Ranges()[{window, bar}] = Range{minimum, maximum};
  }
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minimum, int* maximum) {
  if (!IsWindow(window) || !IsBar(bar) || minimum == nullptr || maximum == nullptr) return FALSE;
  const auto found = Ranges().find({window, bar});
  // A missing entry still succeeds, as an empty range.
  const Range range = found != Ranges().end() ? found->second : Range{0, 0};
  *minimum = range.first;
  *maximum = range.second;
  return TRUE;
}

namespace platform {

// Without this, entries would outlive their window, and a new window given the same handle value
// would inherit them.
void ForgetWindowScrollBars(HWND window) {
  Ranges().erase({window, SB_HORZ});
  Ranges().erase({window, SB_VERT});
}

}  // namespace platform
