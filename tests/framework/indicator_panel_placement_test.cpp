// Where the indicator panel goes: it stays right of the cursor while it fits,
// flips left of the cursor picture at the right edge, moves up at the bottom,
// makes room for the caller's block, and keeps off the scroll bars.
#include <gtest/gtest.h>

#include "framework/inference/indicator_panel_placement.h"
#include "platform/win32/scroll_bars.h"
#include "platform/win32/window.h"

namespace {

// Checks the placement arithmetic on plain rectangles, then the usable area it works with on a
// real window. The first test feeds KeepPanelInView from a table of panels, blocks and cursor
// positions; the second turns scroll bars on one by one and watches UsableClientArea shrink.
struct PlacementCase {
  const char* name;
  RECT panel;
  // Room wanted under the panel; {0, 0} means no block.
  SIZE block;
  LONG cursorX;
  RECT usable;
  RECT expected;
};

constexpr RECT kView{0, 0, 200, 120};

TEST(IndicatorPanelPlacement, KeepsThePanelAndItsBlockInsideTheUsableArea) {
  // A flip puts the left at cursorX - 5 - width, where width is the wider of panel and block: 180
  // - 5 - 15 = 160, and with a 60 wide block 123 - 5 - 60 = 58. If that still passes the right
  // edge, the panel ends at the edge: 184 - 15 = 169.
  const PlacementCase cases[] = {
      {"inside stays", {77, 40, 92, 55}, {0, 0}, 50, kView, {77, 40, 92, 55}},
      {"past the right edge flips left of the cursor picture", {207, 40, 222, 55}, {0, 0}, 180, kView,
       {160, 40, 175, 55}},
      {"the right edge itself is outside", {185, 40, 200, 55}, {0, 0}, 158, kView, {138, 40, 153, 55}},
      {"cursor past the usable area: up to its right edge", {222, 40, 237, 55}, {0, 0}, 195, {0, 0, 184, 120},
       {169, 40, 184, 55}},
      {"past the bottom moves up", {77, 110, 92, 125}, {0, 0}, 50, kView, {77, 105, 92, 120}},
      {"the block below must fit too", {77, 90, 92, 105}, {40, 20}, 50, kView, {77, 85, 92, 100}},
      {"a wider block flips the panel", {150, 40, 165, 55}, {60, 0}, 123, kView, {58, 40, 73, 55}},
      {"left of and above the area moves in", {-5, -3, 10, 12}, {0, 0}, 0, kView, {0, 0, 15, 15}},
  };
  for (const PlacementCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The 5 is the cursor's hot spot, the distance from cursorX to the picture's left side.
    const PanelSurroundings around{c.usable, c.cursorX, 5};
    EXPECT_EQ(KeepPanelInView(c.panel, c.block, around), c.expected);
  }
}

TEST(IndicatorPanelPlacement, ScrollBarsAreTakenOffTheClientArea) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = &DefWindowProc;
  windowClass.lpszClassName = "PanelPlacementWindow";
  RegisterClass(&windowClass);
  HWND window = CreateWindowEx(0, windowClass.lpszClassName, "", 0, 0, 0, 200, 120, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(UsableClientArea(window), (RECT{0, 0, 200, 120}));
  // Each bar takes 16 pixels: 200 becomes 184, and below 120 becomes 104.
  SetScrollRange(window, SB_VERT, 0, 10, FALSE);
  EXPECT_EQ(UsableClientArea(window), (RECT{0, 0, 184, 120}));
  SetScrollRange(window, SB_HORZ, 0, 10, FALSE);
  EXPECT_EQ(UsableClientArea(window), (RECT{0, 0, 184, 104}));
  // The window goes first, since a class cannot be unregistered while a window of it exists.
  DestroyWindow(window);
  UnregisterClass(windowClass.lpszClassName, nullptr);
}

}  // namespace
