// Formatted text in a rectangle: one line placed left, centred or right and,
// for a single line, top, centred or at the bottom; or the rectangle the text
// needs, measured without drawing.
#pragma once

#include "platform/win32/gdi.h"

inline constexpr UINT DT_TOP = 0x0000;
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;

// count -1: the text runs to its terminating zero. Without DT_SINGLELINE each
// '\n' starts a line below the last. DT_CALCRECT only sets the rectangle's
// right and bottom to what the text needs. Text is not clipped to the
// rectangle (as with DT_NOCLIP). Answers the height of the text drawn, 0 for
// a bad DC, text or rectangle.
int DrawText(HDC dc, const char* text, int count, RECT* rect, UINT format);
