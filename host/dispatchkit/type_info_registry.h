// The dispatch interfaces registered by the libraries loaded in the process:
// a library registers its whole module at load and withdraws it before it
// is unloaded; dispatch objects find their interface's description here.
#pragma once

#include "host/dispatchkit/dispatch_member.h"
#include "platform/com/type_info.h"

// Registers every interface of the module; E_INVALIDARG when one of them is
// registered already (nothing is registered then).
HRESULT RegisterTypeInfoModule(const dispatchkit::TypeInfoModule* module, WORD majorVersion, WORD minorVersion,
                               HINSTANCE instance);
// Withdraws the module's interfaces; S_FALSE when it was not registered.
HRESULT UnregisterTypeInfoModule(const dispatchkit::TypeInfoModule* module);

namespace dispatchkit {

// The description of a registered interface (counted), or null.
ITypeInfo* FindTypeInfo(REFIID dispatchInterface);

}  // namespace dispatchkit
