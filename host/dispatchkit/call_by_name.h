// Calling an automation member by name, as a script client does: how host
// code reaches objects whose custom interfaces belong to other libraries.
#pragma once

#include <vector>

#include "platform/com/dispatch.h"

namespace dispatchkit {

// The member called with the arguments in written order (method or getter,
// or a put when `put`); *result (may be null) is the caller's to clear.
HRESULT CallByName(IUnknown* object, const char16_t* member, std::vector<VARIANT> arguments, VARIANT* result,
                   bool put = false);
// The object a member answers, counted; E_NOINTERFACE when it answers none.
HRESULT ObjectByName(IUnknown* object, const char16_t* member, std::vector<VARIANT> arguments, IDispatch** out);

}  // namespace dispatchkit
