// The process's application object, as the component libraries reach it.
#pragma once

#include "platform/com/unknown.h"

// The running application, asked for by interface (IZApplication, or
// IZCommandManager); E_FAIL when no application runs, E_NOINTERFACE when it
// does not answer riid. The answer is counted.
HRESULT GetAppObject(REFIID riid, void** object);

// The identifier of the running application; its programmatic identifier
// names the application in the registry's per-environment options.
HRESULT GetActiveEnvironmentId(CLSID* id);

// The root group of a document, asked for riid (IZGroup).
HRESULT GetRootGroup(IUnknown* document, REFIID riid, void** group);
