// The owner-drawn colour items of the parameter pages: the background, the
// swatch of the item's colour and the focus frame, drawn into a raster.
#include <gtest/gtest.h>

#include "annotation/dim_general_pages.h"
#include "platform/win32/gdi.h"
#include "platform/win32/system_colors.h"

namespace {

// Paints one colour item at a time into an off-screen bitmap of this size and reads single pixels
// back. The fixture makes a new device context and bitmap for each test, and Draw fills the
// structure an owner-drawn combo box would send.
constexpr int kWidth = 40;
constexpr int kHeight = 18;

class DimColorItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, kWidth, kHeight);
    old_ = SelectObject(dc_, bitmap_);
  }
  void TearDown() override {
    // The bitmap has to be out of the device context before it can be deleted.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  void Draw(int item, UINT state) {
    DRAWITEMSTRUCT drawn{};
    drawn.CtlType = ODT_COMBOBOX;
    drawn.CtlID = 1455;
    drawn.itemID = static_cast<UINT>(item);
    drawn.itemAction = ODA_DRAWENTIRE;
    drawn.itemState = state;
    drawn.hDC = dc_;
    drawn.rcItem = RECT{0, 0, kWidth, kHeight};
    // Item -1 means an edit field with nothing chosen; it must not index the colour table.
    drawn.itemData = item >= 0 ? DimParPage::kColors[static_cast<std::size_t>(item)] : 0;
    DrawDimColorItem(drawn);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

TEST_F(DimColorItemTest, ASelectedFocusedItemShowsItsSwatchOnTheHighlightInsideTheFocusFrame) {
  Draw(12, ODS_SELECTED | ODS_FOCUS);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_EQ(At(kWidth / 2, kHeight / 2), RGB(255, 0, 0)) << "item 12 is red";
  EXPECT_EQ(At(2, kHeight / 2), RGB(0, 0, 0)) << "the swatch's black frame, 2 pixels in";
  EXPECT_EQ(At(1, kHeight / 2 + 1), highlight);
  // The mask keeps the inversion to the three colour bytes, leaving the top byte 0 as in a
  // COLORREF.
  EXPECT_EQ(At(0, 0), highlight ^ 0x00FFFFFFu) << "the focus frame inverts every other pixel";
  EXPECT_EQ(At(1, 0), highlight);
}

TEST_F(DimColorItemTest, TheEditFieldWithoutAnItemShowsOnlyTheBackground) {
  Draw(-1, 0);
  for (int x : {0, 2, kWidth / 2, kWidth - 1}) EXPECT_EQ(At(x, kHeight / 2), GetSysColor(COLOR_WINDOW)) << x;
}

}  // namespace
