// The class identifier of the host's part-data list, apart from the list:
// the part exchange creates it by identifier and needs nothing more.
#pragma once

#include "platform/com/guid.h"

namespace host {

inline constexpr CLSID CLSID_PartDataList = MakeGuid("{1AAD7C6F-B71B-4E63-A3F3-27BABD773F34}");

}  // namespace host
