// The host's fill and area symbologies, made as the fill command and the
// boundary's style ribbon give them to what they fill, and filed in the
// element's document.
#pragma once

#include "platform/com/unknown.h"
#include "platform/win32/types.h"

// A new fill symbology of the colour, filed in the document of context
// (null: the active document); *symbology is its IZSymbology, counted.
HRESULT CreateFillSymbology(IUnknown* context, COLORREF colour, IUnknown** symbology);
// A new solid area symbology set from the fill symbology, filed likewise.
HRESULT CreateAreaSymbology(IUnknown* context, IUnknown* fill, IUnknown** symbology);
