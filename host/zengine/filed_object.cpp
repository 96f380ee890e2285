// The filing record found behind any interface of an element.
#include "host/zengine/filed_object.h"

namespace host {

DocumentFiling* FilingOf(IUnknown* object) {
  if (object == nullptr) return nullptr;
  IZFiledObject* filed = nullptr;
  if (FAILED(object->QueryInterface(IZFiledObject::iid, reinterpret_cast<void**>(&filed)))) return nullptr;
  DocumentFiling* filing = filed->Filing();
  filed->Release();
  return filing;
}

}  // namespace host
