// The focus rectangle: every other pixel of the frame inverted.
#include "platform/win32/owner_draw.h"

#include "platform/win32/gdi.h"

// Walks the top and bottom edges together, then both sides, in steps of two; the guards keep a
// rectangle one pixel high or wide from inverting a pixel twice, which would cancel it.
BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  if (dc == nullptr || rect == nullptr) return FALSE;
  const auto invert = [dc](int x, int y) { SetPixel(dc, x, y, GetPixel(dc, x, y) ^ 0x00FFFFFFu); };
  for (int x = rect->left; x < rect->right; x += 2) {
    invert(x, rect->top);
    if (rect->bottom - 1 > rect->top) invert(x, rect->bottom - 1);
  }
  for (int y = rect->top + 2; y < rect->bottom - 1; y += 2) {
    invert(rect->left, y);
    if (rect->right - 1 > rect->left) invert(rect->right - 1, y);
  }
  return TRUE;
}
