// A further window onto a document, as the profile window opens one: it
// takes the active window's size, scale, origin and environment, becomes the
// active window and takes the input that follows until it is closed.
#pragma once

#include "platform/com/unknown.h"

// *view: the new window (counted; answers IZView and IZViewEnvironment).
// The two reserved values are 0. E_FAIL while no application runs.
HRESULT CreateDocumentView(IUnknown* document, LONG reserved1, LONG reserved2, IUnknown** view);
