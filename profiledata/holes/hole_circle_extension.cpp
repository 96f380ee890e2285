// The collection comes from the host's extension objects, so every caller
// of one document shares it.
#include "profiledata/holes/hole_circle_extension.h"

#include <new>

#include "catalogue/class_ids.h"
#include "host/helper/extension_object.h"

namespace profiledata {

AutomationObject* HoleCircleExtension::Make(IUnknown* outer) { return new (std::nothrow) HoleCircleExtension(outer); }

IUnknown* HoleCircleExtension::CustomPart(REFIID riid) {
  return riid == IZHoleCirclesExtension::iid ? static_cast<IZHoleCirclesExtension*>(this) : nullptr;
}

HRESULT HoleCircleExtension::HoleCircles(IDispatch** collection) {
  if (collection == nullptr) return E_POINTER;
  *collection = nullptr;
  host::ComPtr<IUnknown> extension;
  const HRESULT result =
      GetExtensionObject(catalogue::CLSID_HoleCircleCollection, Controlling(), extension.Out());
  if (FAILED(result)) return result;
  return QueryInterfaceOf(extension.Get(), collection);
}

}  // namespace profiledata
