// The range a drawn curve covers: its world extent plus a margin in pixels
// for the line width and marks, which grows with nothing the zoom does.
#pragma once

#include "host/vecmath/range.h"
#include "host/zengine/iz_view_set.h"
#include "platform/com/unknown.h"

// E_INVALIDARG for a type without a drawn extent (0x91 records, unknown
// types) or a record the curve functions refuse.
HRESULT GetRenderRange2d(LONG type, const void* geometry, IUnknown* symbology, Range2d* range, MarginRecord* margin);
