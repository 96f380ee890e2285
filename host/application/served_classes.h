// The classes the host application serves by class identifier: the element
// kinds of every library, the host objects made by identifier, the inference
// engine and the relationship classes, with the recompute routines of the
// kinds that keep themselves up to date.
#pragma once

#include <vector>

#include "platform/com/unknown.h"

namespace host {

// Registers every class object; answers the cookies for revoking.
std::vector<DWORD> ServeHostClasses();
void RevokeHostClasses(const std::vector<DWORD>& cookies);

}  // namespace host
