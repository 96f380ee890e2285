// The fixed metrics: cursors are 32 pixels square, scroll bars 16 wide.
#include "platform/win32/system_metrics.h"

namespace {

constexpr int kCursorSide = 32;
constexpr int kScrollBarWidth = 16;

}  // namespace

int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return kCursorSide;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
      return kScrollBarWidth;
    default:
      return 0;
  }
}
