// The dispatch interfaces of the library, registered with the host's
// dispatch library while the library is loaded.
#pragma once

#include "host/dispatchkit/dispatch_member.h"

namespace profiledata {

const dispatchkit::TypeInfoModule& TypeLibrary();

}  // namespace profiledata
