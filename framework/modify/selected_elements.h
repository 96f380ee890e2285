// The walk over the selected elements that modify commands share: each
// element of the select set in selection order.
#pragma once

#include <functional>

#include "host/zengine/iz_select_set.h"

// Calls apply for each selected element in selection order; the first
// failure ends the walk and is answered. No select set: S_OK.
HRESULT ForEachSelected(IZSelectSet* selectSet, const std::function<HRESULT(IUnknown*)>& apply);
