// The current mouse cursor and the records behind cursor handles. Cursor
// records are made by the resource loader (LoadCursor) through MakeCursor and
// live as long as the process; this file keeps which one is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/types.h"

struct CursorRecord {
  HINSTANCE module = nullptr;  // null for the system cursors
  int resourceId = 0;          // the resource number, or the system cursor's number
  std::string name;            // for logs: "2D.RSL#131", "IDC_ARROW"
  POINT hotSpot;
  // One string per pixel row, one character per pixel, in the resource
  // source's own pixel alphabet.
  std::vector<std::string> rows;
};

// Makes the cursor shown from now on; answers the previous one (null if none).
// A change of cursor is traced as ("cursor", name), so logs show what the
// user saw.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Display counter: the cursor is shown while it is 0 or more. Answers the new
// count.
int ShowCursor(BOOL show);

namespace platform {

// A new cursor record owned by the platform; the handle stays valid for the
// rest of the process.
HCURSOR MakeCursor(HINSTANCE module, int resourceId, std::string name, POINT hotSpot, std::vector<std::string> rows);

}  // namespace platform
