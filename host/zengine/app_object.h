// The process's application object, as the component libraries reach it.
#pragma once

#include "platform/com/unknown.h"

// The running application, asked for by interface (IZApplication, or
// IZCommandManager); E_FAIL when no application runs, E_NOINTERFACE when it
// does not answer riid. The answer is counted.
HRESULT GetAppObject(REFIID riid, void** object);
