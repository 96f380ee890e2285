// The fixed screen metrics, the scroll ranges of windows and the hot spot a
// cursor reports.
#include <gtest/gtest.h>

#include "platform/win32/cursor.h"
#include "platform/win32/cursor_info.h"
#include "platform/win32/resources.h"
#include "platform/win32/scroll_bars.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/window.h"

namespace {

constexpr const char* kClass = "ScrollTestWindow";

TEST(ScreenMetrics, CursorsAndScrollBarsHaveFixedSizes) {
  EXPECT_EQ(GetSystemMetrics(SM_CXCURSOR), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CYCURSOR), 32);
  EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
  EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 16);
  EXPECT_EQ(GetSystemMetrics(9999), 0);
}

TEST(ScreenMetrics, AScrollRangeLastsUntilEmptiedOrTheWindowGoes) {
  WNDCLASS windowClass{};
  windowClass.lpfnWndProc = &DefWindowProc;
  windowClass.lpszClassName = kClass;
  RegisterClass(&windowClass);
  HWND window = CreateWindowEx(0, kClass, "", 0, 0, 0, 40, 30, nullptr, 0, nullptr, nullptr);
  int low = -1;
  int high = -1;
  ASSERT_TRUE(GetScrollRange(window, SB_VERT, &low, &high));
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 0);
  ASSERT_TRUE(SetScrollRange(window, SB_VERT, 0, 100, FALSE));
  GetScrollRange(window, SB_VERT, &low, &high);
  EXPECT_EQ(high, 100);
  GetScrollRange(window, SB_HORZ, &low, &high);
  EXPECT_EQ(high, 0);
  SetScrollRange(window, SB_VERT, 5, 5, FALSE);
  GetScrollRange(window, SB_VERT, &low, &high);
  EXPECT_EQ(high, 0);
  EXPECT_FALSE(SetScrollRange(window, 7, 0, 1, FALSE));

  SetScrollRange(window, SB_HORZ, 0, 50, FALSE);
  DestroyWindow(window);
  EXPECT_FALSE(GetScrollRange(window, SB_HORZ, &low, &high));
  HWND again = CreateWindowEx(0, kClass, "", 0, 0, 0, 40, 30, nullptr, 0, nullptr, nullptr);
  GetScrollRange(again, SB_HORZ, &low, &high);
  EXPECT_EQ(high, 0);  // nothing left over, whatever handle the new window gets
  DestroyWindow(again);
  UnregisterClass(kClass, nullptr);
}

TEST(ScreenMetrics, ACursorReportsItsHotSpot) {
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(LoadCursor(nullptr, IDC_ARROW), &info));
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(info.xHotspot, static_cast<DWORD>(LoadCursor(nullptr, IDC_ARROW)->hotSpot.x));
  EXPECT_EQ(info.yHotspot, static_cast<DWORD>(LoadCursor(nullptr, IDC_ARROW)->hotSpot.y));
  EXPECT_FALSE(GetIconInfo(nullptr, &info));
}

}  // namespace
