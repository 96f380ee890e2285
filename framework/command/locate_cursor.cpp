// Cursor ids of the tolerance zones.
#include "framework/command/locate_cursor.h"

namespace {

// Turns a tolerance zone and a sheet colour into a cursor id by plain offset, so the ids of each
// set must stay consecutive.
constexpr int kFirstLocateCursor = 131;
constexpr int kFirstGreySheetCursor = 141;
constexpr LONG kSmallestZone = 3;
constexpr COLORREF kGreySheet = 0x808080;

}  // namespace

int LocateCursorId(LONG zone, COLORREF sheetColour) {
  const int first = sheetColour == kGreySheet ? kFirstGreySheetCursor : kFirstLocateCursor;
  // Zone 5 on a grey sheet gives 141 + 2 = 143.
  return first + static_cast<int>(zone - kSmallestZone);
}
