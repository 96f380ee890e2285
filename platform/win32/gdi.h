// Device contexts and drawing objects over in-memory 32-bit rasters: each
// window has a raster of its client size, memory DCs draw into bitmaps, and
// every pixel operation applies a real raster operation, so what is drawn
// twice with R2_NOT or XOR leaves the raster as it was.
#pragma once

#include <cstddef>

#include "platform/win32/types.h"

using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;

inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Binary raster operations (pen against destination).
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Ternary raster operations of BitBlt (pattern = the destination's brush).
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

inline constexpr int PS_SOLID = 0;
// Drawn as a solid line: the rasters keep no pen patterns.
inline constexpr int PS_DASH = 1;
inline constexpr int PS_NULL = 5;

inline constexpr int WHITE_BRUSH = 0;
inline constexpr int BLACK_BRUSH = 4;
inline constexpr int NULL_BRUSH = 5;
inline constexpr int WHITE_PEN = 6;
inline constexpr int BLACK_PEN = 7;
inline constexpr int NULL_PEN = 8;
inline constexpr int SYSTEM_FONT = 13;

// Clip results (0 for a DC this subset did not make).
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// A window's DC draws into the window's raster, which is (re)made at the
// window's client size and starts white.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);

HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
// A black bitmap of the size, for selecting into a memory DC.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HGDIOBJ GetStockObject(int index);
// Answers the object of the same kind that was selected before.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Refused (FALSE) while the object is selected into a DC, and for stock objects.
BOOL DeleteObject(HGDIOBJ object);

// Answers the previous operation; 0 for an operation outside R2_BLACK..R2_WHITE.
int SetROP2(HDC dc, int operation);
int GetROP2(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// Draws from the current position up to, not including, (x, y), so that
// joined segments touch each pixel once.
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Each of the polylines as Polyline draws it, one after the other: counts[i]
// points each, at least two (else nothing is drawn and the call fails).
BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines);
// Outline with the pen, inside with the brush; right and bottom excluded.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// From a colour to a monochrome raster the source DC's background colour
// becomes white and every other colour black; from monochrome to colour black
// takes the target DC's text colour and white its background colour.
BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY, DWORD operation);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
// The clip narrows to its meet with the rectangle: lines, fills, text and
// BitBlt then change no pixel outside it. A null region takes the clip away
// (regions of other shapes are not part of this subset).
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int SelectClipRgn(HDC dc, HRGN region);
// The box of the pixels drawing can change: the raster, cut to the clip.
int GetClipBox(HDC dc, RECT* box);
COLORREF GetPixel(HDC dc, int x, int y);

// Text in the built-in fixed font: every character a 6 x 8 cell, the glyph
// in its top-left 5 x 7 pixels; (x, y) is the top-left of the first cell. A
// font selected into the DC (font_objects.h) multiplies cell and glyph by its
// scale and thickens a bold font's strokes one pixel to the right.
BOOL TextOut(HDC dc, int x, int y, const char* text, int count);
BOOL GetTextExtentPoint32(HDC dc, const char* text, int count, SIZE* size);

namespace platform {

// The pixels a DC draws into, row by row from the top, as COLORREF values.
struct RasterView {
  const DWORD* pixels = nullptr;
  int width = 0;
  int height = 0;
};
RasterView ReadRaster(HDC dc);
// How many pens, brushes, bitmaps and fonts exist: what tests watch for leaks.
std::size_t LiveGdiObjectCount();
// Called as a window is destroyed: its raster goes with it.
void ForgetWindowRaster(HWND window);

}  // namespace platform
