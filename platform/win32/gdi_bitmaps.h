// Bitmaps beyond the screen-format ones of CreateCompatibleBitmap:
// monochrome bitmaps (masks, glyphs), bitmaps loaded from a module's
// resources, and the description GetObject gives of any bitmap.
#pragma once

#include "platform/win32/gdi.h"

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;  // bytes of one row, rounded up to 16 bits
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 0;   // 1 for monochrome bitmaps, 32 for colour ones
  void* bmBits = nullptr;
};

// One plane of 1 bit per pixel makes a monochrome bitmap: its 0 bits are
// black, its 1 bits white; bits (optional) are its rows from the top, each
// rounded up to 16 bits, the leftmost pixel in the highest bit. One plane of
// 32 bits makes a black colour bitmap, and then bits must be null. Null for
// any other format or a size outside 1 to 16384.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// Fills a BITMAP for a bitmap handle; answers the bytes written, 0 for
// another kind of object or a buffer smaller than a BITMAP.
int GetObject(HGDIOBJ object, int size, void* buffer);

// The module's bitmap resource by number or name, as a new bitmap the caller
// deletes. A picture made only of black and white pixels loads as a
// monochrome bitmap (as the original platform loads a two-colour picture);
// any other as a colour bitmap. Null (ERROR_RESOURCE_NAME_NOT_FOUND) when the
// module has no such bitmap.
HBITMAP LoadBitmap(HINSTANCE module, const char* name);
