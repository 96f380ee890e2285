// SkGlyphRenderer: puts a small bitmap (a relationship glyph, the indicator
// panel, a command's marker) on a window and takes it off again by copying
// back the pixels it covered, so the view is never redrawn for it.
#pragma once

#include "framework/inference/glyph_renderer_canvas.h"
#include "platform/com/hresult.h"
#include "platform/win32/gdi.h"

class SkGlyphRenderer {
 public:
  SkGlyphRenderer() = default;
  ~SkGlyphRenderer();
  SkGlyphRenderer(const SkGlyphRenderer&) = delete;
  SkGlyphRenderer& operator=(const SkGlyphRenderer&) = delete;

  // Takes ownership; the previous bitmap and its mask are deleted.
  HRESULT SetBitmap(HBITMAP bitmap);
  // Mode 1 fills a monochrome bitmap's 1 bits with the colour, mode 0 lets
  // the window show there; the colour is kept only with mode 1.
  HRESULT SetBackgroundColor(int mode, COLORREF color);
  // Mode 1 paints a monochrome bitmap's 0 bits in the colour; kept only with mode 1.
  HRESULT SetForegroundColor(int mode, COLORREF color);
  // A colour bitmap's pixels of the colour let the window show while on.
  HRESULT SetTransparentColor(BOOL on, COLORREF color);
  HRESULT GetBitmapSize(LONG* height, LONG* width);

  // Draws at (x, y), the bitmap's top-left corner with atCorner, else its
  // centre, taking off the previous drawing first. E_FAIL when the window
  // has no DC, there is no bitmap, or a copy fails.
  HRESULT Draw(LONG x, LONG y, HWND window, BOOL atCorner);
  // Puts back what the last drawing covered; S_OK also with nothing to put back.
  HRESULT Erase();
  // The mask of the transparent colour: its pixels become 1 bits.
  HRESULT BuildMask(HDC dc);

  HWND window() const { return window_; }
  bool hasSavedBackground() const { return saved_ != nullptr; }

 private:
  // Step 6: the bitmap in its colours, on the work canvas.
  bool Compose(HDC work, HDC windowDc, int width, int height, bool colour) const;
  // Step 10: what of the window shows through the bitmap.
  bool LetWindowShow(HDC work, HDC saved, HDC windowDc, int width, int height, bool colour);
  bool RestoreSaved(HDC windowDc);

  HWND window_ = nullptr;
  OwnedBitmap bitmap_;
  OwnedBitmap mask_;
  OwnedBitmap saved_;
  LONG savedX_ = 0;
  LONG savedY_ = 0;
  LONG savedHeight_ = 0;
  LONG savedWidth_ = 0;
  int backgroundMode_ = 1;
  COLORREF backgroundColor_ = 0xFFFFFF;
  int foregroundMode_ = 1;
  COLORREF foregroundColor_ = 0;
  BOOL transparent_ = FALSE;
  COLORREF transparentColor_ = 0;
};
