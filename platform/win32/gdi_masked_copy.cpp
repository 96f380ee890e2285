// Masked block transfers: each pixel is copied or kept by its mask bit, with
// the same colour conversion as any copy between DCs.
#include "platform/win32/gdi_masked_copy.h"

#include <memory>

#include "platform/win32/gdi_records.h"

namespace {

// Copies a rectangle between two DCs pixel by pixel, letting a monochrome mask hold back some of
// them. PlgBlt first resolves its handles and has the helpers check the corner points and the
// mask's extent, so that a refused call has changed nothing. The loop then tests mask, bounds and
// colour conversion for each pixel.
bool IsUnrotatedRectangle(const POINT* points, int width, int height) {
  return points[1].x - points[0].x == width && points[1].y == points[0].y && points[2].x == points[0].x &&
         points[2].y - points[0].y == height;
}

// The copy loop makes no bounds test of its own on the mask and relies on this one.
bool MaskCovers(const Raster& mask, int x, int y, int width, int height) {
  return mask.monochrome && x >= 0 && y >= 0 && x + width <= mask.width && y + height <= mask.height;
}

}  // namespace

BOOL PlgBlt(HDC targetHandle, const POINT* points, HDC sourceHandle, int x, int y, int width, int height,
            HBITMAP maskHandle, int maskX, int maskY) {
  DeviceContextRecord* target = platform::FindDeviceContext(targetHandle);
  DeviceContextRecord* source = platform::FindDeviceContext(sourceHandle);
  if (target == nullptr || source == nullptr || points == nullptr || width < 0 || height < 0) return FALSE;
  if (!IsUnrotatedRectangle(points, width, height)) return FALSE;
  const Raster* mask = nullptr;
  if (maskHandle != nullptr) {
    GdiObjectRecord* maskObject = platform::FindGdiObject(maskHandle);
    if (maskObject == nullptr || maskObject->kind != GdiKind::kBitmap) return FALSE;
    mask = maskObject->raster.get();
    if (!MaskCovers(*mask, maskX, maskY, width, height)) return FALSE;
  }
  Raster& into = *target->raster;
  // A copy within one raster reads what was there before the copy.
  const std::shared_ptr<Raster> from =
      source->raster == target->raster ? std::make_shared<Raster>(into) : source->raster;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Mask pixels are stored unpacked, one DWORD each: with a mask 16 wide, maskX 2, maskY 1,
      // row 2 and column 3 read index 3 * 16 + 2 + 3 = 53.
      if (mask != nullptr && mask->pixels[static_cast<std::size_t>(maskY + row) * mask->width + maskX + column] == 0) {
        continue;
      }
      const int tx = points[0].x + column;
      const int ty = points[0].y + row;
      const int sx = x + column;
      const int sy = y + row;
      // Pixels off either raster are skipped singly, so a rectangle partly outside still copies
      // its overlap.
      if (!into.Contains(tx, ty) || !from->Contains(sx, sy)) continue;
      into.At(tx, ty) = platform::TransferredPixel(*source, *target, from->At(sx, sy));
    }
  }
  return TRUE;
}
