// Asking the running command whether a menu command of the main frame is
// enabled, as the frame does before it sends the command.
#pragma once

#include "platform/win32/types.h"

// wParam the command id; the command answers 1 when it is enabled. A
// command that does not answer leaves it disabled (0).
inline constexpr UINT ZM_QUERY_COMMAND_STATE = 0x1180;
