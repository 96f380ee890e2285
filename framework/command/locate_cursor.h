// The locate cursor of a tolerance zone: ten cursors for the zones of 3 to
// 12 pixels, and ten more drawn to stand out on a grey sheet.
#pragma once

#include "platform/win32/types.h"

// The cursor id in the locale resources for the zone (3 to 12 pixels) on a
// sheet of that colour.
int LocateCursorId(LONG zone, COLORREF sheetColour);
