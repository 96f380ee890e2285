// The walk over the selected elements that modify commands share: each
// element of the select set in selection order.
#pragma once

#include "framework/command/interface_holder.h"
#include "host/comkit/enumerated_batches.h"
#include "host/zengine/iz_select_set.h"

// Calls apply(IUnknown*) for each selected element in selection order; the
// first failure ends the walk and is answered. No select set: S_OK.
template <class Apply>
HRESULT ForEachSelected(IZSelectSet* selectSet, Apply&& apply) {
  if (selectSet == nullptr) return S_OK;
  InterfaceHolder<IUnknown> enumeration;
  HRESULT result = selectSet->Enumerate(enumeration.Out());
  if (FAILED(result)) return result;
  InterfaceHolder<IEnumUnknown> elements;
  result = QueryInterfaceOf(enumeration.Get(), elements.Out());
  if (FAILED(result)) return result;
  return host::ForEachEnumerated(elements.Get(), apply);
}
