// The fixed screen metrics, the scroll ranges of windows and the hot spot a
// cursor reports.
#include <gtest/gtest.h>

#include "platform/win32/cursor.h"
#include "platform/win32/cursor_info.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/resources.h"
#include "platform/win32/scroll_bars.h"
#include "platform/win32/system_metrics.h"
#include "platform/win32/window.h"

namespace {

// Checks the fixed system metrics, the scroll range kept for each bar of a window, and the hot
// spot and mask bitmap read from a cursor. The scroll test registers its own class and follows one
// window from creation to destruction, then a second one to see that no range is carried over.
// Mask bitmaps handed out by GetIconInfo belong to the test, which deletes them.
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
  // Starting at -1 shows that the call itself writes the zeros of an unset range.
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
  // Equal ends make the range empty, so high reads back as 0 and not as 5.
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
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
}

// The mask's upper half is the shape (black where the cursor has a pixel),
// its lower half white where a pixel turns white or inverts.
TEST(ScreenMetrics, ACursorMaskHoldsItsShapeAboveItsWhitePixels) {
  // Each character becomes a pair of mask pixels, upper half and lower half: '.' is white and
  // black (clear), '#' black and black (black), 'o' black and white (white), '~' white and white
  // (inverts).
  const HCURSOR cursor = platform::MakeCursor(nullptr, 0, "mask", POINT{0, 0}, {".#", "o~"});
  ICONINFO info;
  ASSERT_TRUE(GetIconInfo(cursor, &info));
  ASSERT_NE(info.hbmMask, nullptr);
  BITMAP size;
  ASSERT_GT(GetObject(info.hbmMask, sizeof size, &size), 0);
  EXPECT_EQ(size.bmWidth, 2);
  // Two rows of cursor give four rows of mask, one half above the other.
  EXPECT_EQ(size.bmHeight, 4);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HGDIOBJ previous = SelectObject(dc, info.hbmMask);
  const COLORREF white = RGB(255, 255, 255);
  const COLORREF expected[4][2] = {{white, 0}, {0, white}, {0, 0}, {white, white}};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) EXPECT_EQ(GetPixel(dc, x, y), expected[y][x]) << x << "," << y;
  }
  // A bitmap must not be deleted while it is selected into a DC, so the previous one goes back
  // first.
  SelectObject(dc, previous);
  DeleteDC(dc);
  EXPECT_TRUE(DeleteObject(info.hbmMask));
}

}  // namespace
