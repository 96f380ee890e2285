// The window is the application's to make: it knows the active window whose
// size and scale the new one takes.
#include "host/zengine/document_view.h"

#include "host/zengine/document.h"
#include "host/zengine/view_services.h"

HRESULT CreateDocumentView(IUnknown* document, LONG, LONG, IUnknown** view) {
  if (view == nullptr) return E_POINTER;
  *view = nullptr;
  host::Document* shown = host::DocumentIfIdentity(document);
  if (shown == nullptr) return E_INVALIDARG;
  const host::ViewServices& services = host::InstalledViewServices();
  if (services.openView == nullptr) return E_FAIL;
  return services.openView(*shown, view);
}
