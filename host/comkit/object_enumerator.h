// An enumerator over a snapshot of objects: what the host's collections hand
// out, so that changing the collection while walking it is safe.
#pragma once

#include "host/comkit/snapshot_enumerator.h"
#include "platform/com/enum_unknown.h"

namespace host {

// Gives out each object itself, counted.
struct UnknownHandout {
  static HRESULT Give(IUnknown* object, IUnknown** item);
  static void TakeBack(IUnknown** item);
};

using ObjectEnumerator = SnapshotEnumerator<IEnumUnknown, IUnknown*, UnknownHandout>;

}  // namespace host
