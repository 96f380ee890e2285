// The class identifier of the host's printer device, apart from the device:
// a command that creates it by identifier needs nothing more.
#pragma once

#include "platform/com/guid.h"

namespace host {

inline constexpr CLSID kPrinterDeviceClass = MakeGuid("{2E86F0C7-91B3-4A5D-8C24-6F1D07B9E3A8}");

}  // namespace host
