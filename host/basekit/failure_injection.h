// Tests and scripts tell a host call to fail: most rules of the component
// libraries are failure paths, and a real host rarely fails on demand.
// A call is named "Interface::Method" (or a function name), optionally
// followed by a blank and the class identifier it concerns.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/hresult.h"

namespace host {

// The next `times` calls of `call` answer `result` (times < 0: every call).
void FailCall(std::string call, HRESULT result, int times = 1);
void ClearInjectedFailures();

// What an injected failure tells `call` to answer, counting the call; S_OK
// when the call is to run normally.
HRESULT InjectedFailure(std::string_view call);

}  // namespace host
