// Monochrome bitmaps and their conversions in copies, bitmaps loaded from a
// module's resources, and copies through a monochrome mask.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/win32/gdi.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/gdi_masked_copy.h"
#include "platform/win32/module.h"
#include "platform/win32/resources.h"
#include "tests/platform/temp_folder.h"

namespace {

// Creates 1 bit and 32 bit bitmaps, copies between them and reads the pixels back to check how
// colours convert. The conversions depend on colours set in a DC: text and background colour of
// the target when expanding to colour, background colour of the source when reducing to
// monochrome. One 4 by 2 bit pattern serves both as a picture and as the mask for the PlgBlt
// tests. MemoryCanvas takes over the bitmap it is given, while bitmaps held as plain handles are
// deleted by the test or fixture.
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// 4 x 2, rows rounded up to 16 bits: "#..#" over ".##." (# = a 0 bit).
constexpr std::uint8_t kPattern[] = {0x60, 0x00, 0x90, 0x00};

BITMAP DescriptionOf(HBITMAP bitmap) {
  BITMAP description;
  // GetObject returns the number of bytes it filled in. The check is an EXPECT because ASSERT
  // needs a function that returns void.
  EXPECT_EQ(GetObject(bitmap, sizeof description, &description), static_cast<int>(sizeof description));
  return description;
}

// A memory DC holding a bitmap, both gone with it.
class MemoryCanvas {
 public:
  // Takes ownership of the bitmap: the caller must not delete it or select it elsewhere while the
  // canvas lives.
  explicit MemoryCanvas(HBITMAP bitmap) : dc_(CreateCompatibleDC(nullptr)), bitmap_(bitmap) {
    previous_ = SelectObject(dc_, bitmap_);
  }
  ~MemoryCanvas() {
    // Selecting the old object back releases the bitmap, which could not be deleted while still
    // selected.
    SelectObject(dc_, previous_);
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  HDC dc() const { return dc_; }
  HBITMAP bitmap() const { return bitmap_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_ = nullptr;
};

// The DC serves only to create the bitmap, which outlives it. The caller owns the result.
HBITMAP ColourBitmap(int width, int height) {
  HDC screen = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  DeleteDC(screen);
  return bitmap;
}

void Fill(HDC dc, int width, int height, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  const RECT all{0, 0, width, height};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
}

TEST(GdiBitmaps, FormatsAreDescribedAndOthersRefused) {
  HBITMAP mono = CreateBitmap(20, 3, 1, 1, nullptr);
  ASSERT_NE(mono, nullptr);
  const BITMAP monoDescription = DescriptionOf(mono);
  EXPECT_EQ(monoDescription.bmWidth, 20);
  EXPECT_EQ(monoDescription.bmHeight, 3);
  EXPECT_EQ(monoDescription.bmPlanes, 1);
  EXPECT_EQ(monoDescription.bmBitsPixel, 1);
  // Rows are padded to 16 bits: 20 pixels at 1 bit need 32 bits, which is 4 bytes.
  EXPECT_EQ(monoDescription.bmWidthBytes, 4);
  HBITMAP colour = ColourBitmap(5, 6);
  EXPECT_EQ(DescriptionOf(colour).bmBitsPixel, 32);
  // Five pixels of 4 bytes each, with no padding.
  EXPECT_EQ(DescriptionOf(colour).bmWidthBytes, 20);

  // Refused in turn: two planes, 8 bits a pixel, a 32 bit bitmap with initial bits, and a width of
  // zero.
  EXPECT_EQ(CreateBitmap(4, 4, 2, 1, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 32, kPattern), nullptr);
  EXPECT_EQ(CreateBitmap(0, 4, 1, 1, nullptr), nullptr);
  BITMAP unused;
  // A brush has no bitmap description, and a buffer one byte short is refused rather than filled
  // in part.
  EXPECT_EQ(GetObject(GetStockObject(WHITE_BRUSH), sizeof unused, &unused), 0);
  EXPECT_EQ(GetObject(mono, sizeof unused - 1, &unused), 0);
  DeleteObject(mono);
  DeleteObject(colour);
}

TEST(GdiBitmaps, MonochromeCopiesPaintZeroBitsInTextColourAndOneBitsInBackgroundColour) {
  MemoryCanvas mono(CreateBitmap(4, 2, 1, 1, kPattern));
  MemoryCanvas colour(ColourBitmap(4, 2));
  SetTextColor(colour.dc(), kRed);
  SetBkColor(colour.dc(), kBlue);
  ASSERT_TRUE(BitBlt(colour.dc(), 0, 0, 4, 2, mono.dc(), 0, 0, SRCCOPY));
  // The first row's byte 0x60 starts with the bits 0110, hence red, blue, blue, red; 0x90 starts
  // with 1001 and gives the reverse.
  const COLORREF expected[2][4] = {{kRed, kBlue, kBlue, kRed}, {kBlue, kRed, kRed, kBlue}};
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(colour.dc(), x, y), expected[y][x]) << x << "," << y;
  }
}

TEST(GdiBitmaps, ColourCopiedToMonochromeMarksTheSourceBackgroundColour) {
  MemoryCanvas colour(ColourBitmap(3, 1));
  SetPixel(colour.dc(), 0, 0, kGreen);
  SetPixel(colour.dc(), 1, 0, kRed);
  SetPixel(colour.dc(), 2, 0, kGreen);
  MemoryCanvas mono(CreateBitmap(3, 1, 1, 1, nullptr));
  // The key colour belongs to the source DC, not to the monochrome target: pixels equal to it
  // become white, the red one black.
  SetBkColor(colour.dc(), kGreen);
  ASSERT_TRUE(BitBlt(mono.dc(), 0, 0, 3, 1, colour.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(GetPixel(mono.dc(), 0, 0), kWhite);
  EXPECT_EQ(GetPixel(mono.dc(), 1, 0), kBlack);
  EXPECT_EQ(GetPixel(mono.dc(), 2, 0), kWhite);
  // Drawing into a monochrome bitmap keeps it black and white.
  SetPixel(mono.dc(), 1, 0, kBlack);
  // A solid colour is reduced as it is drawn: light grey comes out white, and the blue below comes
  // out black.
  Fill(mono.dc(), 2, 1, RGB(200, 200, 200));
  EXPECT_EQ(GetPixel(mono.dc(), 0, 0), kWhite);
  Fill(mono.dc(), 2, 1, kBlue);
  EXPECT_EQ(GetPixel(mono.dc(), 1, 0), kBlack);
}

TEST(GdiBitmaps, ATwoColourPictureLoadsMonochromeAndAnyOtherInColour) {
  TempFolder folder;
  // Both pictures have two palette entries, but only the black and white one loads at 1 bit. Red
  // and black need colour.
  const char* source = R"(bitmap 301 2 1
  palette . 255 255 255
  palette # 0 0 0
  |#.|
end
bitmap 302 2 1
  palette r 255 0 0
  palette # 0 0 0
  |#r|
end
)";
  HMODULE module = LoadLibraryEx(folder.Write("PICTURES.RSL", source).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << platform::LastModuleError();
  HBITMAP glyph = LoadBitmap(module, MAKEINTRESOURCE(301));
  HBITMAP picture = LoadBitmap(module, MAKEINTRESOURCE(302));
  ASSERT_NE(glyph, nullptr);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(DescriptionOf(glyph).bmBitsPixel, 1);
  EXPECT_EQ(DescriptionOf(picture).bmBitsPixel, 32);
  {
    // The canvas takes over the picture and deletes it at the end of the block, so only the glyph
    // is deleted below.
    MemoryCanvas canvas(picture);
    EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), kRed);
  }
  // An unknown identifier and a null module both give null.
  EXPECT_EQ(LoadBitmap(module, MAKEINTRESOURCE(303)), nullptr);
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(301)), nullptr);
  DeleteObject(glyph);
  FreeLibrary(module);
}

// A green 6 by 4 target and a red 4 by 2 source, so a red pixel in the target can only have come
// from a copy. The mask stays a plain handle, since PlgBlt takes the bitmap itself and not a DC.
class MaskedCopy : public ::testing::Test {
 protected:
  MaskedCopy() : target_(ColourBitmap(6, 4)), source_(ColourBitmap(4, 2)), mask_(CreateBitmap(4, 2, 1, 1, kPattern)) {
    Fill(target_.dc(), 6, 4, kGreen);
    Fill(source_.dc(), 4, 2, kRed);
  }
  ~MaskedCopy() override { DeleteObject(mask_); }

  MemoryCanvas target_;
  MemoryCanvas source_;
  HBITMAP mask_;
};

TEST_F(MaskedCopy, OneBitsCopyTheSourceAndZeroBitsKeepTheTarget) {
  // Upper left, upper right and lower left corner. They span 5 - 1 = 4 by 3 - 1 = 2 pixels, the
  // size of the source, so the copy is only shifted by (1, 1).
  const POINT corners[3] = {{1, 1}, {5, 1}, {1, 3}};
  ASSERT_TRUE(PlgBlt(target_.dc(), corners, source_.dc(), 0, 0, 4, 2, mask_, 0, 0));
  const char* expected[4] = {"gggggg", "ggrrgg", "grggrg", "gggggg"};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      EXPECT_EQ(GetPixel(target_.dc(), x, y), expected[y][x] == 'r' ? kRed : kGreen) << x << "," << y;
    }
  }
}

TEST_F(MaskedCopy, WithoutAMaskEverythingIsCopied) {
  const POINT corners[3] = {{0, 0}, {4, 0}, {0, 2}};
  ASSERT_TRUE(PlgBlt(target_.dc(), corners, source_.dc(), 0, 0, 4, 2, nullptr, 0, 0));
  // The corners are exclusive: x 3 is the last column copied and x 4 keeps its green.
  EXPECT_EQ(GetPixel(target_.dc(), 3, 1), kRed);
  EXPECT_EQ(GetPixel(target_.dc(), 4, 1), kGreen);
}

TEST_F(MaskedCopy, TurnedScaledOrUncoveredTransfersAreRefusedUntouched) {
  // A quarter turn: the upper edge runs down the view instead of along x.
  const POINT turned[3] = {{0, 0}, {0, 4}, {-2, 0}};
  // Twice the source's 4 by 2 in both directions.
  const POINT scaled[3] = {{0, 0}, {8, 0}, {0, 4}};
  const POINT plain[3] = {{0, 0}, {4, 0}, {0, 2}};
  HBITMAP colourMask = ColourBitmap(4, 2);
  EXPECT_FALSE(PlgBlt(target_.dc(), turned, source_.dc(), 0, 0, 4, 2, mask_, 0, 0));
  EXPECT_FALSE(PlgBlt(target_.dc(), scaled, source_.dc(), 0, 0, 4, 2, mask_, 0, 0));
  // From mask column 1 a 4 pixel wide copy would need column 4, one past the mask's last.
  EXPECT_FALSE(PlgBlt(target_.dc(), plain, source_.dc(), 0, 0, 4, 2, mask_, 1, 0));
  // A mask must have 1 bit a pixel, even when its size fits.
  EXPECT_FALSE(PlgBlt(target_.dc(), plain, source_.dc(), 0, 0, 4, 2, colourMask, 0, 0));
  EXPECT_EQ(GetPixel(target_.dc(), 0, 0), kGreen);
  EXPECT_EQ(GetPixel(target_.dc(), 1, 1), kGreen);
  DeleteObject(colourMask);
}

}  // namespace
