// Window messages the library registers by name when it loads: the host's
// transition notices and its grid window's messages.
#pragma once

#include <array>

#include "platform/win32/types.h"

struct TransitionMessages {
  UINT document = 0;
  UINT environment = 0;
  UINT viewSet = 0;
  UINT activeEnvironment = 0;
};

// Registered once at load; the same numbers every caller of the same names gets.
const TransitionMessages& HostTransitionMessages();
const std::array<UINT, 9>& GridMessages();
