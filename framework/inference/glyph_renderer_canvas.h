// The pieces a glyph or panel is composed with off-screen: a bitmap deleted
// with its owner, a memory DC holding a bitmap until the DC goes, and a
// window's DC released when its holder goes.
#pragma once

#include <memory>

#include "platform/win32/gdi.h"

struct BitmapDeleter {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<GdiObjectRecord, BitmapDeleter>;

class BitmapCanvas {
 public:
  // The bitmap is not owned; it must outlive the canvas.
  BitmapCanvas(HDC compatible, HBITMAP bitmap) : dc_(CreateCompatibleDC(compatible)) {
    if (dc_ != nullptr && bitmap != nullptr) previous_ = SelectObject(dc_, bitmap);
  }
  ~BitmapCanvas() {
    if (previous_ != nullptr) SelectObject(dc_, previous_);
    if (dc_ != nullptr) DeleteDC(dc_);
  }
  BitmapCanvas(const BitmapCanvas&) = delete;
  BitmapCanvas& operator=(const BitmapCanvas&) = delete;

  // False when the DC could not be made or the bitmap not selected.
  bool ok() const { return previous_ != nullptr; }
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

// A screen-format bitmap of the size with a canvas on it.
struct ScratchBitmap {
  ScratchBitmap(HDC compatible, int width, int height)
      : bitmap(CreateCompatibleBitmap(compatible, width, height)), canvas(compatible, bitmap.get()) {}
  bool ok() const { return canvas.ok(); }
  HDC dc() const { return canvas.dc(); }

  OwnedBitmap bitmap;
  BitmapCanvas canvas;
};

// The DC of a window, released when it goes or when it moves to another window.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() { Release(); }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;

  HDC dc() const { return dc_; }
  void MoveTo(HWND window) {
    Release();
    window_ = window;
    dc_ = GetDC(window);
  }

 private:
  void Release() {
    if (dc_ != nullptr) ReleaseDC(window_, dc_);
    dc_ = nullptr;
  }
  HWND window_;
  HDC dc_;
};
