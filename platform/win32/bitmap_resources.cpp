// Bitmap resources made into bitmaps: the picture of a module's bitmap
// resource copied into a new bitmap, monochrome when it has only black and
// white.
#include <algorithm>
#include <memory>

#include "platform/win32/errors.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/gdi_records.h"
#include "platform/win32/resources.h"

namespace {

constexpr COLORREF kBlack = 0;
constexpr COLORREF kWhite = 0xFFFFFF;

bool IsBlackAndWhite(const platform::BitmapImage& image) {
  return std::all_of(image.pixels.begin(), image.pixels.end(),
                     [](COLORREF pixel) { return pixel == kBlack || pixel == kWhite; });
}

}  // namespace

HBITMAP LoadBitmap(HINSTANCE module, const char* name) {
  const platform::BitmapImage* image = module != nullptr ? platform::FindBitmap(module, name) : nullptr;
  if (image == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  auto raster = std::make_shared<Raster>(image->width, image->height, 0);
  raster->monochrome = IsBlackAndWhite(*image);
  std::copy(image->pixels.begin(), image->pixels.end(), raster->pixels.begin());
  auto bitmap = std::make_unique<GdiObjectRecord>();
  bitmap->kind = GdiKind::kBitmap;
  bitmap->raster = std::move(raster);
  return platform::AddGdiObject(std::move(bitmap));
}
