// Filing queries over the documents of the running application.
#include "host/persist/persist.h"

#include "host/persist/iz_object_document.h"
#include "host/zengine/filed_object.h"
#include "host/zengine/app_object.h"
#include "host/zengine/document.h"

namespace {

// A document holds itself: what is made in a profile's own drawing is filed there.
host::Document* DocumentOf(IUnknown* object) {
  // The object's own filing record is asked first, and the search through the open document comes
  // last, for objects that have no such record and are not documents themselves.
  if (host::DocumentFiling* filing = host::FilingOf(object)) return filing->document();
  if (host::Document* itself = host::DocumentIfIdentity(object)) return itself;
  host::Document* open = host::OpenDocument();
  return open != nullptr && open->IsFiled(object) ? open : nullptr;
}

}  // namespace

// An object that merely belongs to a document through IZObjectDocument counts as not filed here,
// though GetObjectDocument does find its document.
int IsObjectFiled(IUnknown* object) { return object != nullptr && DocumentOf(object) != nullptr ? 1 : 0; }

HRESULT GetObjectDocument(IUnknown* object, IUnknown** document) {
  if (document == nullptr) return E_POINTER;
  *document = nullptr;
  host::Document* found = object != nullptr ? DocumentOf(object) : nullptr;
  if (found == nullptr) {
    // Reached only when no filing is found, so a real filing wins over what the object says of
    // itself.
    const auto belonging = host::QueryPtr<IZObjectDocument>(object);
    return belonging ? belonging->GetObjectDocument(document) : E_FAIL;
  }
  *document = host::ComPtr<host::Document>::Share(found).Detach()->Unknown();
  return S_OK;
}

HRESULT GetDefaultContainer(IUnknown* context, IUnknown** container) {
  if (container == nullptr) return E_POINTER;
  *container = nullptr;
  // A context without a document is no error: control falls through to the open document.
  if (context != nullptr && SUCCEEDED(GetObjectDocument(context, container))) return S_OK;
  host::Document* open = host::OpenDocument();
  // S_FALSE passes SUCCEEDED, so callers must also check the container for null.
  if (open == nullptr) return S_FALSE;
  *container = host::ComPtr<host::Document>::Share(open).Detach()->Unknown();
  return S_OK;
}
