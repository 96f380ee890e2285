// Serving the host's own classes: a class object that makes each new object
// with a function, so that a table of kinds serves every row with one class.
#pragma once

#include <functional>

#include "host/comkit/com_object.h"

namespace host {

using ObjectMaker = std::function<ComPtr<IUnknown>()>;

// Registers a class object for the class that makes its objects with `make`;
// 0 when the registration is refused.
DWORD ServeClassObject(REFCLSID clsid, ObjectMaker make);

}  // namespace host
