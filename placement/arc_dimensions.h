// An arc's typed radius and sweep as it is placed: each locked value the
// engine held while placing becomes a dimension that holds it from then on.
// Both arc commands finish their arcs this way.
#pragma once

#include "framework/inference/zsm_helper2d.h"

// A locked value and the engine relation that held it while placing.
struct KeyedArcValue {
  bool locked;
  LONG* relation;
};

HRESULT DimensionKeyedArcValues(ZSMHelper2d& helper, IUnknown* document, IUnknown* arc, KeyedArcValue radius,
                                KeyedArcValue sweep);
