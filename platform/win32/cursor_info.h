// What a cursor handle tells about itself: whether it is an icon, where its
// hot spot lies and its mask.
#pragma once

#include "platform/win32/gdi.h"

struct ICONINFO {
  BOOL fIcon = FALSE;
  DWORD xHotspot = 0;
  DWORD yHotspot = 0;
  // Monochrome, twice the cursor's height: its shape (AND) rows above its
  // XOR rows; the caller deletes it. Null for a cursor without pixel rows.
  HBITMAP hbmMask = nullptr;
  HBITMAP hbmColor = nullptr;  // monochrome cursors have none
};

// FALSE for a null cursor or a null out.
BOOL GetIconInfo(HCURSOR cursor, ICONINFO* info);
