// Handing out objects as themselves.
#include "host/comkit/object_enumerator.h"

namespace host {

HRESULT UnknownHandout::Give(IUnknown* object, IUnknown** item) {
  *item = ComPtr<IUnknown>::Share(object).Detach();
  return S_OK;
}

void UnknownHandout::TakeBack(IUnknown** item) {
  ComPtr<IUnknown>::Adopt(*item).Reset();
  *item = nullptr;
}

}  // namespace host
