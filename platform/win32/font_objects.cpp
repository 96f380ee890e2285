// Logical fonts over the built-in fixed font: a scale and a weight held by a
// font object, which the text primitives read from the selected font.
#include "platform/win32/font_objects.h"

#include <cstdlib>
#include <memory>

#include "platform/win32/gdi_records.h"

namespace {

constexpr int kCellHeight = 8;
constexpr int kMaxScale = 64;

}  // namespace

HFONT CreateFont(int height, int, int escapement, int, int weight, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD, DWORD,
                 const char*) {
  const int pixels = std::abs(height);
  const int scale = pixels == 0 ? 1 : (pixels + kCellHeight / 2) / kCellHeight;
  if (scale > kMaxScale) return nullptr;
  auto font = std::make_unique<GdiObjectRecord>();
  font->kind = GdiKind::kFont;
  font->scale = scale < 1 ? 1 : scale;
  font->bold = weight >= FW_SEMIBOLD;
  font->escapement = ((escapement % 3600) + 3600) % 3600;
  return platform::AddGdiObject(std::move(font));
}
