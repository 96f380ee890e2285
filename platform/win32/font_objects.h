// Logical fonts: font objects that select a size and weight of the built-in
// fixed font, since text here must measure the same on every machine.
#pragma once

#include "platform/win32/gdi.h"

using HFONT = HGDIOBJ;

inline constexpr int FW_DONTCARE = 0;
inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_SEMIBOLD = 600;
inline constexpr int FW_BOLD = 700;

inline constexpr DWORD DEFAULT_CHARSET = 1;

// The built-in font's cell is 8 pixels high: a height (cell height, or
// character height when negative) picks the whole multiple of it nearest to
// the height, at least 1; 0 is the default size. A weight of FW_SEMIBOLD or
// more is bold. The escapement (tenths of a degree, anticlockwise) turns the
// text about its reference point. Face, width, orientation and the other
// choices are taken but change nothing: there is one face. Null for an
// out-of-range height.
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                 DWORD quality, DWORD pitchAndFamily, const char* face);
