// Handing out objects as automation values.
#include "host/styles/variant_enumerator.h"

namespace host {

HRESULT DispatchHandout::Give(IUnknown* object, VARIANT* item) {
  void* dispatch = nullptr;
  // The reference QueryInterface adds moves into the item, and VariantClear in TakeBack releases
  // it; on failure the item is left unwritten.
  const HRESULT result = object->QueryInterface(IID_IDispatch, &dispatch);
  if (FAILED(result)) return result;
  VariantInit(item);
  item->vt = VT_DISPATCH;
  item->pdispVal = static_cast<IDispatch*>(dispatch);
  return S_OK;
}

void DispatchHandout::TakeBack(VARIANT* item) { VariantClear(item); }

}  // namespace host
