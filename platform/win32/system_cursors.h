// The system cursors (IDC_ARROW and its kin): their numbers, the names logs
// show for them, and their pictures in the cursor pixel alphabet.
#pragma once

#include <string_view>

#include "platform/win32/resource_set.h"

namespace platform {

struct SystemCursor {
  WORD number;
  std::string_view name;  // "IDC_ARROW"
  CursorImage image;
};

// Null when number is not a system cursor.
const SystemCursor* FindSystemCursor(WORD number);

}  // namespace platform
