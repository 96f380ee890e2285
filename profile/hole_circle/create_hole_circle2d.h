// Making a hole circle element: the one routine the hole-circle command and
// the hole-circle automation share, compiled into both libraries.
#pragma once

#include "host/elements/iz_hole_circle2d.h"
#include "platform/com/unknown.h"

// A new hole circle with the record's geometry, filed in the owner's
// document as the owner's member, or without an owner in the active document. A style, when
// given, is applied to it. *element (when asked for) receives it, counted.
HRESULT CreateHoleCircle2d(IUnknown* owner, const HoleCircleData* data, IUnknown* style, IUnknown** element);
