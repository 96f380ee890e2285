// Filing queries over the documents of the running application.
#include "host/persist/persist.h"

#include "host/elements/element_base.h"
#include "host/zengine/application.h"

namespace {

host::Document* DocumentOf(IUnknown* object) {
  if (host::ElementBase* element = host::ElementOf(object)) return element->document();
  host::Application* application = host::RunningApplication();
  if (application != nullptr && application->document().IsFiled(object)) return &application->document();
  return nullptr;
}

}  // namespace

int IsObjectFiled(IUnknown* object) { return object != nullptr && DocumentOf(object) != nullptr ? 1 : 0; }

HRESULT GetObjectDocument(IUnknown* object, IUnknown** document) {
  if (document == nullptr) return E_POINTER;
  *document = nullptr;
  host::Document* found = object != nullptr ? DocumentOf(object) : nullptr;
  if (found == nullptr) return E_FAIL;
  *document = host::ComPtr<host::Document>::Share(found).Detach()->Unknown();
  return S_OK;
}

HRESULT GetDefaultContainer(IUnknown* context, IUnknown** container) {
  if (container == nullptr) return E_POINTER;
  *container = nullptr;
  if (context != nullptr && SUCCEEDED(GetObjectDocument(context, container))) return S_OK;
  host::Application* application = host::RunningApplication();
  if (application == nullptr) return S_FALSE;
  *container = host::ComPtr<host::Document>::Share(&application->document()).Detach()->Unknown();
  return S_OK;
}
