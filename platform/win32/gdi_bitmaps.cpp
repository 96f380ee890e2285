// Monochrome and colour bitmaps made by format, and their description.
#include "platform/win32/gdi_bitmaps.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/win32/gdi_records.h"

namespace {

// Unpacks rows of mask bits into rasters that hold a whole COLORREF per pixel, and describes any
// bitmap in packed terms again. CreateBitmap settles the format, fills the raster and files its
// record, which GetObject later finds by handle. Both count row bytes with RowBytes.
constexpr int kMaxSide = 16384;
constexpr DWORD kWhite = 0xFFFFFF;

// The integer division rounds up to whole 16-bit units: 17 monochrome pixels give (17 + 15) / 16 *
// 2 = 4 bytes.
int RowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 15) / 16 * 2; }

void FillMonochrome(Raster& raster, const std::uint8_t* bits) {
  const int rowBytes = RowBytes(raster.width, 1);
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) {
      const std::uint8_t byte = bits[y * rowBytes + x / 8];
      // Pixel x = 10 is in the row's byte 1, shifted right by 7 - 2 = 5.
      raster.At(x, y) = ((byte >> (7 - x % 8)) & 1) ? kWhite : 0;
    }
  }
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || planes != 1) return nullptr;
  const bool monochrome = bitsPerPixel == 1;
  // Past this check, non-null bits can only be monochrome rows, the one layout FillMonochrome
  // reads.
  if (!monochrome && (bitsPerPixel != 32 || bits != nullptr)) return nullptr;
  auto raster = std::make_shared<Raster>(width, height, 0);
  raster->monochrome = monochrome;
  if (bits != nullptr) FillMonochrome(*raster, static_cast<const std::uint8_t*>(bits));
  auto bitmap = std::make_unique<GdiObjectRecord>();
  bitmap->kind = GdiKind::kBitmap;
  bitmap->raster = std::move(raster);
  return platform::AddGdiObject(std::move(bitmap));
}

int GetObject(HGDIOBJ handle, int size, void* buffer) {
  GdiObjectRecord* object = platform::FindGdiObject(handle);
  if (object == nullptr || object->kind != GdiKind::kBitmap || buffer == nullptr ||
      size < static_cast<int>(sizeof(BITMAP))) {
    return 0;
  }
  const Raster& raster = *object->raster;
  BITMAP description;
  description.bmWidth = raster.width;
  description.bmHeight = raster.height;
  description.bmBitsPixel = raster.monochrome ? 1 : 32;
  description.bmWidthBytes = RowBytes(raster.width, description.bmBitsPixel);
  std::memcpy(buffer, &description, sizeof description);
  return sizeof description;
}
