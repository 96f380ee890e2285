// Cursor descriptions from the cursor records, with the cursor's mask made
// from its pixel rows for callers that draw its shape themselves.
#include "platform/win32/cursor_info.h"

#include <vector>

#include "platform/win32/cursor.h"
#include "platform/win32/gdi_bitmaps.h"
#include "platform/win32/resource_set.h"

namespace {

// A monochrome cursor's mask: the AND rows (1: the screen shows through) above
// the XOR rows (1: the pixel turns white or inverts), each row rounded up to
// 16 bits, the leftmost pixel in the highest bit.
HBITMAP MakeMask(const std::vector<std::string>& rows) {
  if (rows.empty() || rows.front().empty()) return nullptr;
  const int width = static_cast<int>(rows.front().size());
  const int height = static_cast<int>(rows.size());
  const int rowBytes = (width + 15) / 16 * 2;
  std::vector<unsigned char> bits(static_cast<std::size_t>(rowBytes * height * 2), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char pixel = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      const bool see = pixel == platform::kCursorTransparent || pixel == platform::kCursorInverted;
      const bool flip = pixel == platform::kCursorWhite || pixel == platform::kCursorInverted;
      const unsigned char bit = static_cast<unsigned char>(0x80 >> (x % 8));
      if (see) bits[static_cast<std::size_t>(y * rowBytes + x / 8)] |= bit;
      if (flip) bits[static_cast<std::size_t>((height + y) * rowBytes + x / 8)] |= bit;
    }
  }
  return CreateBitmap(width, height * 2, 1, 1, bits.data());
}

}  // namespace

BOOL GetIconInfo(HCURSOR cursor, ICONINFO* info) {
  if (cursor == nullptr || info == nullptr) return FALSE;
  *info = ICONINFO{};
  info->xHotspot = static_cast<DWORD>(cursor->hotSpot.x);
  info->yHotspot = static_cast<DWORD>(cursor->hotSpot.y);
  info->hbmMask = MakeMask(cursor->rows);
  return TRUE;
}
