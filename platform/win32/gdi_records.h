// The records behind GDI handles: rasters, pens, brushes, bitmaps and device
// contexts, shared by the drawing and the text files of the GDI subset.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/win32/types.h"

namespace platform {
struct PrintJob;
}

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<DWORD> pixels;  // COLORREF values, row by row from the top
  bool monochrome = false;    // pixels are only black (0 bits) or white (1 bits)
  // Pixels a wide pen has already touched in the primitive being drawn, by
  // stamp number, so that XOR and NOT apply once per pixel. Kept with the
  // raster: a window's DC lasts one paint, and making these anew each time
  // would cost more than the drawing.
  std::vector<std::uint32_t> touched;
  std::uint32_t stamp = 0;

  Raster(int w, int h, COLORREF fill) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  DWORD& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class GdiKind { kPen, kBrush, kBitmap, kFont };

struct GdiObjectRecord {
  GdiKind kind = GdiKind::kPen;
  bool stock = false;
  bool null = false;   // a null pen or brush draws nothing
  int width = 1;       // pens
  COLORREF color = 0;  // pens and brushes
  std::shared_ptr<Raster> raster;  // bitmaps
  int selections = 0;  // DCs that have it selected
  int scale = 1;       // fonts: pixels per pixel of the built-in font
  bool bold = false;   // fonts
  int escapement = 0;  // fonts: the baseline's turn, tenths of a degree anticlockwise
};

struct DeviceContextRecord {
  HWND window = nullptr;          // null for a memory DC
  std::shared_ptr<Raster> raster;
  GdiObjectRecord* pen = nullptr;
  GdiObjectRecord* brush = nullptr;
  GdiObjectRecord* bitmap = nullptr;  // memory DCs only
  GdiObjectRecord* font = nullptr;
  int rop2 = 13;                  // R2_COPYPEN
  POINT position;
  COLORREF textColor = 0;
  COLORREF backColor = 0xFFFFFF;
  int backMode = 2;               // OPAQUE
  // Drawing lands only inside the clip box (right and bottom excluded) while one is set.
  bool clipped = false;
  RECT clip{0, 0, 0, 0};
  std::shared_ptr<platform::PrintJob> printJob;  // printer DCs only: their job goes with them
  bool Draws(int x, int y) const {
    return raster->Contains(x, y) && (!clipped || (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom));
  }
};

namespace platform {

// A colour as a monochrome raster holds it: white for light colours, black
// for dark ones.
inline DWORD MonochromeOf(COLORREF color) {
  const DWORD luminance = (GetRValue(color) * 30 + GetGValue(color) * 59 + GetBValue(color) * 11) / 100;
  return luminance >= 128 ? 0xFFFFFF : 0;
}

// A source pixel as a copy between the DCs' rasters delivers it: colour to
// monochrome turns the source's background colour into 1 bits and every
// other colour into 0 bits; monochrome to colour paints 0 bits in the
// target's text colour and 1 bits in its background colour.
inline DWORD TransferredPixel(const DeviceContextRecord& source, const DeviceContextRecord& target, DWORD pixel) {
  if (source.raster->monochrome == target.raster->monochrome) return pixel;
  if (target.raster->monochrome) return pixel == source.backColor ? 0xFFFFFF : 0;
  return pixel != 0 ? target.backColor : target.textColor;
}

// The record behind a DC handle, or null for a handle this subset did not make.
DeviceContextRecord* FindDeviceContext(HDC dc);
// Files a new drawing object and answers its handle.
HGDIOBJ AddGdiObject(std::unique_ptr<GdiObjectRecord> object);
// The record behind an object handle (stock objects too), or null.
GdiObjectRecord* FindGdiObject(HGDIOBJ object);
// One pixel in the colour through the DC's raster operation; outside the raster nothing.
void PlotPixel(DeviceContextRecord& dc, int x, int y, COLORREF color);

}  // namespace platform
