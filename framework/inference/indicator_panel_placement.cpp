// Placement of the indicator panel inside the view.
#include "framework/inference/indicator_panel_placement.h"

#include <algorithm>

#include "platform/win32/scroll_bars.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/window.h"

namespace {

bool HasScrollRange(HWND window, int bar) {
  int minimum = 0;
  int maximum = 0;
  return GetScrollRange(window, bar, &minimum, &maximum) && minimum != maximum;
}

void Offset(RECT& rect, LONG dx, LONG dy) {
  rect.left += dx;
  rect.right += dx;
  rect.top += dy;
  rect.bottom += dy;
}

}  // namespace

RECT UsableClientArea(HWND window) {
  RECT usable;
  GetClientRect(window, &usable);
  if (HasScrollRange(window, SB_VERT)) usable.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (HasScrollRange(window, SB_HORZ)) usable.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  return usable;
}

RECT KeepPanelInView(RECT panel, SIZE block, const PanelSurroundings& around) {
  const RECT& usable = around.usable;
  RECT full = panel;
  full.bottom += block.cy;
  full.right = std::max(full.right, full.left + block.cx);
  // The right and bottom edges are outside the area they bound.
  const bool inside = full.left >= usable.left && full.top >= usable.top && full.right < usable.right &&
                      full.bottom < usable.bottom;
  if (inside) return panel;
  LONG dx = 0;
  LONG dy = 0;
  if (full.left < usable.left) dx = usable.left - full.left;
  if (full.top < usable.top) dy = usable.top - full.top;
  Offset(full, dx, dy);
  if (full.right >= usable.right) {
    // Left of the cursor picture, unless the cursor itself is past the area.
    const LONG right = usable.right >= around.cursorX ? around.cursorX - around.hotSpotX : usable.right;
    dx += right - full.right;
    Offset(full, right - full.right, 0);
  }
  if (full.bottom >= usable.bottom) dy += usable.bottom - full.bottom;
  Offset(panel, dx, dy);
  return panel;
}
