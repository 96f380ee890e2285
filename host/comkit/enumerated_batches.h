// Walking an object enumerator a batch at a time: a caller that reads every
// element of a large selection would spend more on one call per element than
// on the elements.
#pragma once

#include <algorithm>

#include "platform/com/enum_unknown.h"

namespace host {

inline constexpr ULONG kEnumeratedBatch = 64;

// Calls apply(IUnknown*) for each object the enumerator gives, in its order;
// apply's failure or the enumerator's ends the walk and is answered. Every
// fetched object is released, the ones after a failure too.
template <class Apply>
HRESULT ForEachEnumerated(IEnumUnknown* objects, Apply&& apply) {
  IUnknown* batch[kEnumeratedBatch] = {};
  for (;;) {
    ULONG fetched = 0;
    const HRESULT step = objects->Next(kEnumeratedBatch, batch, &fetched);
    if (FAILED(step)) return step;
    // S_FALSE: fewer than asked for, the last of them.
    const ULONG count = step == S_OK || step == S_FALSE ? std::min(fetched, kEnumeratedBatch) : 0;
    HRESULT result = S_OK;
    for (ULONG index = 0; index < count; ++index) {
      if (SUCCEEDED(result)) result = apply(batch[index]);
      batch[index]->Release();
    }
    if (FAILED(result)) return result;
    if (step != S_OK || count == 0) return S_OK;
  }
}

}  // namespace host
