// Cursor descriptions from the cursor records.
#include "platform/win32/cursor_info.h"

#include "platform/win32/cursor.h"

BOOL GetIconInfo(HCURSOR cursor, ICONINFO* info) {
  if (cursor == nullptr || info == nullptr) return FALSE;
  *info = ICONINFO{};
  info->xHotspot = static_cast<DWORD>(cursor->hotSpot.x);
  info->yHotspot = static_cast<DWORD>(cursor->hotSpot.y);
  return TRUE;
}
