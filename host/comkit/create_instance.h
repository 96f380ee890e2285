// Object creation by class identifier: the registry names the library file,
// which is loaded from the host's own library folder and asked for a factory.
#pragma once

#include <string>

#include "platform/com/unknown.h"
#include "platform/win32/module.h"

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// As the host's libraries call it; `flags` is passed by callers and unread.
// "ZCoCreateInstance {CLSID}" can be told to fail (host/basekit/failure_injection.h).
HRESULT ZCoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object, int flags = 0);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object);
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID riid, void** object);
// Unloads every library whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// A class the host serves itself: found before the registry is asked. The
// factory is held until the class is revoked.
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags, DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);

namespace host {

// The folder that holds the host's own libraries; component libraries and
// their resources are loaded from there only.
std::string LibraryFolder();

// The export `name` of the library registered for the class, which is
// loaded first; null when there is no such library or export.
FARPROC ClassLibraryExport(REFCLSID clsid, const char* name);

// The class's programmatic identifier, or its identifier in text form.
std::string ClassDisplayName(REFCLSID clsid);

}  // namespace host
