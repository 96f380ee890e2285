// An enumerator of objects handed out as VT_DISPATCH values, over a snapshot,
// as automation collections such as the style table hand out their items.
#pragma once

#include "host/comkit/snapshot_enumerator.h"
#include "platform/com/enum_variant.h"

namespace host {

// Gives out each object's IDispatch; fails for an object that has none.
struct DispatchHandout {
  static HRESULT Give(IUnknown* object, VARIANT* item);
  static void TakeBack(VARIANT* item);
};

using DispatchEnumerator = SnapshotEnumerator<IEnumVARIANT, VARIANT, DispatchHandout>;

}  // namespace host
