// Filled polygons in a memory bitmap: the inside by the even-odd rule in the
// brush, the outline in the pen, every pixel once, so that inverting
// operations undo themselves.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/gdi.h"
#include "platform/win32/gdi_polygon.h"

namespace {

// Each test starts with a new 20 by 20 white memory bitmap, draws shapes on it with a red pen and
// a blue brush, and checks the colours that come back. Because outline, inside and untouched
// ground have three different colours, one pixel read tells which part of the drawing reached it.
// Tests that need one part alone select a stock null pen or brush, and tests that care about the
// whole raster compare copies taken before and after.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

class GdiPolygonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateCompatibleBitmap(dc_, 20, 20);
    SelectObject(dc_, bitmap_);
    const RECT all{0, 0, 20, 20};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    pen_ = CreatePen(PS_SOLID, 1, kRed);
    brush_ = CreateSolidBrush(kBlue);
    SelectObject(dc_, pen_);
    SelectObject(dc_, brush_);
  }
  void TearDown() override {
    // The DC goes first, because GDI does not delete a pen, brush or bitmap properly while it is
    // still selected into a DC.
    DeleteDC(dc_);
    DeleteObject(pen_);
    DeleteObject(brush_);
    DeleteObject(bitmap_);
  }
  // Returns a copy, so a picture saved before drawing stays as it was when the raster changes. The
  // rows are read as one block of width times height pixels.
  std::vector<DWORD> Pixels() {
    const platform::RasterView raster = platform::ReadRaster(dc_);
    return std::vector<DWORD>(raster.pixels, raster.pixels + raster.width * raster.height);
  }

  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HPEN pen_ = nullptr;
  HBRUSH brush_ = nullptr;
};

TEST_F(GdiPolygonTest, ASquareIsFilledInsideItsOutline) {
  const POINT square[] = {{2, 2}, {8, 2}, {8, 8}, {2, 8}};
  ASSERT_TRUE(Polygon(dc_, square, 4));
  EXPECT_EQ(GetPixel(dc_, 5, 5), kBlue);
  EXPECT_EQ(GetPixel(dc_, 3, 3), kBlue);
  // The far corner's coordinates belong to the outline: the square covers 2 to 8 inclusive, so
  // column 9 is the first one left white.
  for (const POINT edge : {POINT{2, 2}, POINT{8, 2}, POINT{8, 8}, POINT{2, 8}, POINT{5, 2}, POINT{8, 5}}) {
    EXPECT_EQ(GetPixel(dc_, edge.x, edge.y), kRed) << edge.x << "," << edge.y;
  }
  EXPECT_EQ(GetPixel(dc_, 9, 5), kWhite);
  EXPECT_EQ(GetPixel(dc_, 1, 5), kWhite);
}

TEST_F(GdiPolygonTest, NullPenOrBrushLeavesThatPartOut) {
  // The slanted edge runs along x + y = 16, so (3, 3) with sum 6 is inside and (12, 12) with sum
  // 24 is outside.
  const POINT triangle[] = {{1, 1}, {15, 1}, {1, 15}};
  SelectObject(dc_, GetStockObject(NULL_PEN));
  ASSERT_TRUE(Polygon(dc_, triangle, 3));
  EXPECT_EQ(GetPixel(dc_, 3, 3), kBlue);
  EXPECT_EQ(GetPixel(dc_, 12, 12), kWhite) << "outside the slanted edge";
  SelectObject(dc_, pen_);
  SelectObject(dc_, GetStockObject(NULL_BRUSH));
  // This square lies beyond the triangle's slanted edge, so its ground is still white and an
  // unfilled inside can be told from the earlier blue.
  const POINT square[] = {{10, 10}, {18, 10}, {18, 18}, {10, 18}};
  ASSERT_TRUE(Polygon(dc_, square, 4));
  EXPECT_EQ(GetPixel(dc_, 14, 14), kWhite);
  EXPECT_EQ(GetPixel(dc_, 10, 14), kRed);
}

TEST_F(GdiPolygonTest, DrawnTwiceWithNotOrXorTheRasterIsAsItWas) {
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) SetPixel(dc_, x, y, RGB(x * 12, y * 12, 90));
  }
  const std::vector<DWORD> before = Pixels();
  // Both operations are their own inverse. Inside the shape the blue channel's 90 becomes 165
  // under either one, and the second drawing brings it back to 90.
  const POINT shape[] = {{1, 3}, {17, 1}, {12, 18}, {9, 7}, {3, 16}};
  for (int operation : {R2_NOT, R2_XORPEN}) {
    SetROP2(dc_, operation);
    ASSERT_TRUE(Polygon(dc_, shape, 5));
    // Without this check a Polygon that drew nothing would pass the comparison below.
    EXPECT_NE(Pixels(), before);
    ASSERT_TRUE(Polygon(dc_, shape, 5));
    EXPECT_EQ(Pixels(), before) << operation;
  }
}

TEST_F(GdiPolygonTest, APolygonReachingFarOutsideFillsOnlyTheRaster) {
  // All four edges lie far off the bitmap, so no red may show and each of the 400 pixels must be
  // brush blue.
  const POINT huge[] = {{-1000000, -1000000}, {1000000, -1000000}, {1000000, 1000000}, {-1000000, 1000000}};
  ASSERT_TRUE(Polygon(dc_, huge, 4));
  for (DWORD pixel : Pixels()) ASSERT_EQ(pixel, kBlue);
}

TEST_F(GdiPolygonTest, TooFewPointsOrAnUnknownDcAreRefused) {
  const POINT one[] = {{4, 4}};
  EXPECT_FALSE(Polygon(dc_, one, 1));
  EXPECT_FALSE(Polygon(dc_, nullptr, 3));
  const POINT twice[] = {{4, 4}, {4, 4}};
  // The points are valid here, as the accepted call below shows, so the null DC alone causes the
  // refusal.
  EXPECT_FALSE(Polygon(nullptr, twice, 2));
  ASSERT_TRUE(Polygon(dc_, twice, 2));
  EXPECT_EQ(GetPixel(dc_, 4, 4), kRed) << "a polygon of one point shows that point";
}

}  // namespace

// Rings filled together: a ring inside another is a hole, and one outside
// it is filled on its own; a call that names a ring too short draws nothing.
TEST_F(GdiPolygonTest, RingsFillByTheEvenOddRuleAsOneShape) {
  SelectObject(dc_, GetStockObject(NULL_PEN));
  // Both squares run the same way round, so a winding fill would fill the inner one too. By the
  // even-odd rule a ray from (7, 7) crosses two outlines and the pixel stays white, while one from
  // (2, 2) crosses a single outline and is filled.
  const POINT rings[] = {{1, 1}, {13, 1}, {13, 13}, {1, 13}, {4, 4}, {10, 4}, {10, 10}, {4, 10},
                         {15, 15}, {19, 15}, {19, 19}};
  const int counts[] = {4, 4, 3};
  ASSERT_TRUE(PolyPolygon(dc_, rings, counts, 3));
  struct Case {
    POINT at;
    COLORREF colour;
  };
  for (const Case& c : {Case{{2, 2}, kBlue}, Case{{7, 2}, kBlue}, Case{{7, 7}, kWhite}, Case{{5, 5}, kWhite},
                        Case{{2, 11}, kBlue}, Case{{18, 16}, kBlue}, Case{{14, 14}, kWhite}}) {
    EXPECT_EQ(GetPixel(dc_, c.at.x, c.at.y), c.colour) << c.at.x << "," << c.at.y;
  }
  const std::vector<DWORD> before = Pixels();
  // The first ring is valid and comes before the short one, so the unchanged raster shows that the
  // counts are checked before anything is drawn.
  const int shortRing[] = {4, 1};
  EXPECT_FALSE(PolyPolygon(dc_, rings, shortRing, 2));
  EXPECT_FALSE(PolyPolygon(dc_, rings, counts, 0));
  EXPECT_EQ(Pixels(), before);
}
