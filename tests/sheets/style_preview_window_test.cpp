// The style manager's preview window: placed inside its placeholder below
// a group box caption, and framed sunken (light on the right and bottom,
// shadow on the left and top) unless the update lies within the frame.
#include "sheets/style_preview_window.h"

#include <gtest/gtest.h>

#include "host/control/standard_controls.h"
#include "platform/win32/gdi.h"
#include "platform/win32/system_colors.h"

namespace {

// Checks where the style preview stands and which pixels its frame paints. The area test covers
// the rectangle arithmetic alone, while the fixture creates a real preview over a 60 x 50
// placeholder and keeps its client rectangle and DC. The frame tests call Clear first, then
// DrawFrame, and read single pixels back through the same DC.
constexpr const char* kParentClass = "StylePreviewTestParent";

TEST(StylePreviewAreaTest, InsetFiveOnThreeSidesAndSixteenAtTheTop) {
  EXPECT_EQ(PreviewAreaOver(RECT{0, 0, 200, 100}), (RECT{5, 16, 195, 95}));
  // Away from the origin the insets move each edge: 10 + 5 = 15, 20 + 16 = 36, 110 - 5 = 105 and
  // 80 - 5 = 75.
  EXPECT_EQ(PreviewAreaOver(RECT{10, 20, 110, 80}), (RECT{15, 36, 105, 75}));
  EXPECT_EQ(PreviewInterior(RECT{0, 0, 50, 40}), (RECT{1, 1, 49, 39}));
}

class StylePreviewWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlainWindowClass(kParentClass);
    placeholder_ = CreateWindowEx(0, kParentClass, "", WS_VISIBLE, 0, 0, 60, 50, nullptr, 0, nullptr, nullptr);
    ASSERT_TRUE(preview_.CreateOver(placeholder_, placeholder_, 1113));
    GetClientRect(preview_.m_hWnd, &client_);
    dc_ = GetDC(preview_.m_hWnd);
  }
  void TearDown() override {
    // The DC goes back while the preview's window still exists, so the placeholder is destroyed
    // last.
    ReleaseDC(preview_.m_hWnd, dc_);
    DestroyWindow(placeholder_);
  }
  void Clear() {
    HBRUSH brush = CreateSolidBrush(kBackground);
    FillRect(dc_, &client_, brush);
    DeleteObject(brush);
  }
  static constexpr COLORREF kBackground = RGB(1, 2, 3);
  HWND placeholder_ = nullptr;
  CStylePreview preview_;
  RECT client_{};
  HDC dc_ = nullptr;
};

TEST_F(StylePreviewWindowTest, StandsOverThePlaceholderWithItsId) {
  // The placeholder's 60 x 50 less the insets: 60 - 5 - 5 = 50 and 50 - 16 - 5 = 29.
  EXPECT_EQ(client_.right, 50);
  EXPECT_EQ(client_.bottom, 29);
  EXPECT_EQ(GetDlgCtrlID(preview_.m_hWnd), 1113);
  EXPECT_EQ(preview_.id(), 1113);
}

TEST_F(StylePreviewWindowTest, TheFrameIsSunken) {
  Clear();
  preview_.DrawFrame(client_, client_);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // A RECT's right and bottom lie just outside it, so the last pixels are 49 and 28.
  const LONG right = client_.right - 1;
  const LONG bottom = client_.bottom - 1;
  // The corners settle which colour wins where two edges meet: shadow keeps only the top-left one.
  const struct {
    const char* meaning;
    int x;
    int y;
    COLORREF colour;
  } cases[] = {
      {"right edge", right, 10, light},
      {"bottom edge", 20, bottom, light},
      {"bottom-left corner", 0, bottom, light},
      {"top-right corner", right, 0, light},
      {"left edge", 0, 10, shadow},
      {"top edge", 20, 0, shadow},
      {"top-left corner", 0, 0, shadow},
      {"inside", 20, 10, kBackground},
  };
  for (const auto& each : cases) EXPECT_EQ(GetPixel(dc_, each.x, each.y), each.colour) << each.meaning;
}

TEST_F(StylePreviewWindowTest, AnUpdateWithinTheFrameDrawsNoFrame) {
  Clear();
  preview_.DrawFrame(client_, PreviewInterior(client_));
  EXPECT_EQ(GetPixel(dc_, 0, 0), kBackground);
  EXPECT_EQ(GetPixel(dc_, client_.right - 1, client_.bottom - 1), kBackground);
  // One pixel onto the border is enough for the frame.
  RECT touching = PreviewInterior(client_);
  // The update now covers column 0 but still starts at y 1, so the shadow pixel at 0, 0 lies
  // outside it: the frame is drawn whole, not just where touched.
  touching.left = 0;
  preview_.DrawFrame(client_, touching);
  EXPECT_EQ(GetPixel(dc_, 0, 0), GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace
