// The records behind GDI handles: rasters, pens, brushes, bitmaps and device
// contexts, shared by the drawing and the text files of the GDI subset.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win32/types.h"

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<DWORD> pixels;  // COLORREF values, row by row from the top

  Raster(int w, int h, COLORREF fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  DWORD& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class GdiKind { kPen, kBrush, kBitmap };

struct GdiObjectRecord {
  GdiKind kind = GdiKind::kPen;
  bool stock = false;
  bool null = false;   // a null pen or brush draws nothing
  int width = 1;       // pens
  COLORREF color = 0;  // pens and brushes
  std::shared_ptr<Raster> raster;  // bitmaps
  int selections = 0;  // DCs that have it selected
};

struct DeviceContextRecord {
  HWND window = nullptr;          // null for a memory DC
  std::shared_ptr<Raster> raster;
  GdiObjectRecord* pen = nullptr;
  GdiObjectRecord* brush = nullptr;
  GdiObjectRecord* bitmap = nullptr;  // memory DCs only
  int rop2 = 13;                  // R2_COPYPEN
  POINT position;
  COLORREF textColor = 0;
  COLORREF backColor = 0xFFFFFF;
  int backMode = 2;               // OPAQUE
  // Pixels a wide pen has already touched in the primitive being drawn, by
  // stamp number, so that XOR and NOT apply once per pixel.
  std::vector<std::uint32_t> touched;
  std::uint32_t stamp = 0;
};

namespace platform {

// The record behind a DC handle, or null for a handle this subset did not make.
DeviceContextRecord* FindDeviceContext(HDC dc);

}  // namespace platform
