// The current cursor and the store of cursor records: one place owns every
// record, so a handle handed out once never dangles.
#include "platform/win32/cursor.h"

#include <memory>

#include "platform/trace.h"

namespace {
struct CursorState {
  std::vector<std::unique_ptr<CursorRecord>> records;
  HCURSOR current = nullptr;
  int displayCount = 0;
};

CursorState& State() {
  static CursorState state;
  return state;
}
}  // namespace

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& state = State();
  const HCURSOR previous = state.current;
  if (cursor != previous) {
    state.current = cursor;
    platform::Trace("cursor", cursor != nullptr ? cursor->name : std::string("(none)"));
  }
  return previous;
}

HCURSOR GetCursor() { return State().current; }

int ShowCursor(BOOL show) {
  CursorState& state = State();
  state.displayCount += show ? 1 : -1;
  return state.displayCount;
}

namespace platform {

HCURSOR MakeCursor(HINSTANCE module, int resourceId, std::string name, POINT hotSpot, std::vector<std::string> rows) {
  auto record = std::make_unique<CursorRecord>();
  record->module = module;
  record->resourceId = resourceId;
  record->name = std::move(name);
  record->hotSpot = hotSpot;
  record->rows = std::move(rows);
  State().records.push_back(std::move(record));
  return State().records.back().get();
}

}  // namespace platform
