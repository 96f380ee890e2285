// Object creation by class identifier: the registry names the library file,
// which is loaded from the host's own library folder and asked for a factory.
#pragma once

#include <string>

#include "platform/com/unknown.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// As the host's libraries call it; `flags` is passed by callers and unread.
HRESULT ZCoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object, int flags = 0);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object);
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID riid, void** object);
// Unloads every library whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

namespace host {

// The folder that holds the host's own libraries; component libraries and
// their resources are loaded from there only.
std::string LibraryFolder();

// The class's programmatic identifier, or its identifier in text form.
std::string ClassDisplayName(REFCLSID clsid);

}  // namespace host
