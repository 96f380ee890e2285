// The locate cursors of each tolerance zone (3 to 12), on a white sheet and
// on a grey one: the select tool and the transform commands show the same.
#pragma once

#include "platform/win32/gdi.h"

struct ZoneCursorIds {
  int select;
  int candidates;  // several elements under the pointer
  int point;       // a point to give
};

// The zone is clamped to 3..12; a sheet of any colour but grey counts as white.
ZoneCursorIds ZoneCursorsFor(int zone, COLORREF sheet);
