// What a cursor handle tells about itself: whether it is an icon and where
// its hot spot lies.
#pragma once

#include "platform/win32/gdi.h"

struct ICONINFO {
  BOOL fIcon = FALSE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  HBITMAP hbmMask = nullptr;  // not made: nothing here draws cursors itself
  HBITMAP hbmColor = nullptr;
};

// FALSE for a null cursor or a null out.
BOOL GetIconInfo(HCURSOR cursor, ICONINFO* info);
