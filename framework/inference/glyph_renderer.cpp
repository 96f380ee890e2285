// The glyph renderer: a bitmap composed in its colours off-screen, the window
// pixels under it saved, the transparent parts let through, and the result
// put on the window in one copy.
#include "framework/inference/glyph_renderer.h"

#include <utility>

#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/gdi_masked_copy.h"

namespace {

// Where a mask bit is 1 the target takes the source's pixel.
bool MaskedCopy(HDC target, HDC source, int width, int height, HBITMAP mask) {
  // PlgBlt takes the upper left, upper right and lower left corners; with these it copies one to
  // one, without turning or scaling.
  const POINT corners[3] = {{0, 0}, {width, 0}, {0, height}};
  return PlgBlt(target, corners, source, 0, 0, width, height, mask, 0, 0) != FALSE;
}

bool Fill(HDC dc, int width, int height, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  const RECT all{0, 0, width, height};
  const bool filled = FillRect(dc, &all, brush) != 0;
  DeleteObject(brush);
  return filled;
}

bool Copy(HDC target, HDC source, int width, int height) {
  return BitBlt(target, 0, 0, width, height, source, 0, 0, SRCCOPY) != FALSE;
}

}  // namespace

SkGlyphRenderer::~SkGlyphRenderer() = default;

HRESULT SkGlyphRenderer::SetBitmap(HBITMAP bitmap) {
  bitmap_.reset(bitmap);
  // The mask was made from the old bitmap; LetWindowShow builds a new one when it is needed.
  mask_.reset();
  return S_OK;
}

HRESULT SkGlyphRenderer::SetBackgroundColor(int mode, COLORREF color) {
  backgroundMode_ = mode;
  if (mode == 1) backgroundColor_ = color;
  return S_OK;
}

HRESULT SkGlyphRenderer::SetForegroundColor(int mode, COLORREF color) {
  foregroundMode_ = mode;
  if (mode == 1) foregroundColor_ = color;
  return S_OK;
}

HRESULT SkGlyphRenderer::SetTransparentColor(BOOL on, COLORREF color) {
  transparent_ = on;
  if (on) {
    transparentColor_ = color;
    mask_.reset();
  }
  return S_OK;
}

HRESULT SkGlyphRenderer::GetBitmapSize(LONG* height, LONG* width) {
  BITMAP info;
  if (height == nullptr || width == nullptr) return E_POINTER;
  if (GetObject(bitmap_.get(), sizeof info, &info) == 0) return E_FAIL;
  *height = info.bmHeight;
  *width = info.bmWidth;
  return S_OK;
}

// The glyph is composed off-screen first, then the old one is taken off, the fresh window pixels
// are saved, mixed in where needed, and the result is copied out. saved_ and its position and size
// change only at the end, so until then they describe the glyph last drawn in full.
HRESULT SkGlyphRenderer::Draw(LONG x, LONG y, HWND window, BOOL atCorner) {
  if (window_ == nullptr) window_ = window;
  WindowDc windowDc(window_);
  if (windowDc.dc() == nullptr) return E_FAIL;
  BITMAP info;
  if (GetObject(bitmap_.get(), sizeof info, &info) == 0) return E_FAIL;
  const int width = info.bmWidth;
  const int height = info.bmHeight;
  // x and y name the centre in this case: a 32 by 32 bitmap at (100, 80) gets its corner at (84,
  // 64).
  if (!atCorner) {
    x -= width / 2;
    y -= height / 2;
  }
  const bool colour = info.bmPlanes > 1 || info.bmBitsPixel > 1;
  if (backgroundMode_ != 1 && foregroundMode_ != 1) return Erase();

  ScratchBitmap work(windowDc.dc(), width, height);
  ScratchBitmap save(windowDc.dc(), width, height);
  if (!work.ok() || !save.ok() || !Compose(work.dc(), windowDc.dc(), width, height, colour)) return E_FAIL;
  // The old glyph must go before the save below, or its pixels would be saved as window content;
  // it also has to come off the old window before the DC moves to the new one.
  if (saved_ != nullptr && !RestoreSaved(windowDc.dc())) return E_FAIL;
  if (window != window_) {
    windowDc.MoveTo(window);
    window_ = window;
    if (windowDc.dc() == nullptr) return E_FAIL;
  }
  if (!BitBlt(save.dc(), 0, 0, width, height, windowDc.dc(), x, y, SRCCOPY) ||
      !LetWindowShow(work.dc(), save.dc(), windowDc.dc(), width, height, colour) ||
      !BitBlt(windowDc.dc(), x, y, width, height, work.dc(), 0, 0, SRCCOPY)) {
    return E_FAIL;
  }
  saved_ = std::move(save.bitmap);
  savedX_ = x;
  savedY_ = y;
  // The size is kept because SetBitmap may change the bitmap before these pixels are put back.
  savedHeight_ = height;
  savedWidth_ = width;
  return S_OK;
}

// In a one-bit bitmap, 1 bits show the background and 0 bits the foreground: the masked copy lays
// the background over a sheet of foreground colour where bits are 1. Without a background colour
// those pixels have no meaning yet, and LetWindowShow fills them from the window.
bool SkGlyphRenderer::Compose(HDC work, HDC windowDc, int width, int height, bool colour) const {
  if (colour) {
    BitmapCanvas source(windowDc, bitmap_.get());
    return source.ok() && Copy(work, source.dc(), width, height);
  }
  if (backgroundMode_ == 1 && !Fill(work, width, height, backgroundColor_)) return false;
  if (foregroundMode_ != 1) return true;
  ScratchBitmap foreground(windowDc, width, height);
  return foreground.ok() && Fill(foreground.dc(), width, height, foregroundColor_) &&
         MaskedCopy(foreground.dc(), work, width, height, bitmap_.get()) && Copy(work, foreground.dc(), width, height);
}

bool SkGlyphRenderer::LetWindowShow(HDC work, HDC saved, HDC windowDc, int width, int height, bool colour) {
  const bool monochromeShowsWindow = !colour && backgroundMode_ != 1;
  const bool monochromeShowsBackground = !colour && backgroundMode_ == 1 && foregroundMode_ != 1;
  const bool colourShowsWindow = colour && transparent_;
  if (!monochromeShowsWindow && !monochromeShowsBackground && !colourShowsWindow) return true;
  ScratchBitmap window(windowDc, width, height);
  if (!window.ok() || !Copy(window.dc(), saved, width, height)) return false;
  if (monochromeShowsWindow) return MaskedCopy(work, window.dc(), width, height, bitmap_.get());
  // The direction turns here: the background colour is laid over the window copy at the 1 bits, so
  // the window stays visible at the 0 bits.
  if (monochromeShowsBackground) {
    return MaskedCopy(window.dc(), work, width, height, bitmap_.get()) && Copy(work, window.dc(), width, height);
  }
  // Built on first use and kept until the bitmap or the transparent colour is set again.
  if (mask_ == nullptr && FAILED(BuildMask(windowDc))) return false;
  return MaskedCopy(work, window.dc(), width, height, mask_.get());
}

bool SkGlyphRenderer::RestoreSaved(HDC windowDc) {
  BitmapCanvas saved(windowDc, saved_.get());
  return saved.ok() && BitBlt(windowDc, savedX_, savedY_, savedWidth_, savedHeight_, saved.dc(), 0, 0, SRCCOPY);
}

HRESULT SkGlyphRenderer::Erase() {
  if (saved_ == nullptr || window_ == nullptr) return S_OK;
  WindowDc windowDc(window_);
  if (windowDc.dc() == nullptr || !RestoreSaved(windowDc.dc())) return S_OK;
  // Dropped only after the pixels are back, so a failed restore can be tried again and an Erase
  // after a successful one does nothing.
  saved_.reset();
  return S_OK;
}

HRESULT SkGlyphRenderer::BuildMask(HDC dc) {
  mask_.reset();
  BITMAP info;
  if (GetObject(bitmap_.get(), sizeof info, &info) == 0) return E_FAIL;
  OwnedBitmap mask(CreateBitmap(info.bmWidth, info.bmHeight, 1, 1, nullptr));
  {
    BitmapCanvas source(dc, bitmap_.get());
    BitmapCanvas target(dc, mask.get());
    if (!source.ok() || !target.ok()) return E_FAIL;
    // Copying from colour to a one-bit bitmap turns pixels equal to the source's background colour
    // into 1 and the others into 0, so the mask is 1 where the window is to show.
    SetBkColor(source.dc(), transparentColor_);
    if (!Copy(target.dc(), source.dc(), info.bmWidth, info.bmHeight)) return E_FAIL;
  }
  mask_ = std::move(mask);
  return S_OK;
}
