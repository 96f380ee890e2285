// The process's slot for the running application: the application fills it
// at start, and the libraries below the application read it from here.
#include "host/zengine/app_object.h"

#include "host/comkit/com_object.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_application.h"
#include "platform/com/variant.h"

namespace host {
namespace {

struct RunningApplicationSlot {
  IUnknown* application = nullptr;  // not counted: the application clears it at shutdown
  CLSID id{};
  Document* document = nullptr;
};
RunningApplicationSlot g_slot;

}  // namespace

void InstallAppObject(IUnknown* application, const CLSID& id, Document* document) {
  g_slot = {application, id, document};
}

void UninstallAppObject(IUnknown* application) {
  if (g_slot.application == application) g_slot = {};
}

Document* OpenDocument() { return g_slot.document; }

Document* OpenDocumentIfIdentity(IUnknown* object) {
  if (object == nullptr || g_slot.document == nullptr) return nullptr;
  return IdentityOf(object).Get() == g_slot.document->Unknown() ? g_slot.document : nullptr;
}

}  // namespace host

HRESULT GetActiveEnvironmentId(CLSID* id) {
  if (id == nullptr) return E_POINTER;
  if (host::g_slot.application == nullptr) return E_FAIL;
  *id = host::g_slot.id;
  return S_OK;
}

HRESULT GetRootGroup(IUnknown* document, REFIID riid, void** group) {
  if (group == nullptr) return E_POINTER;
  *group = nullptr;
  if (document == nullptr) return E_INVALIDARG;
  return document->QueryInterface(riid, group);
}

HRESULT GetParentDispatch(IUnknown* owner, IDispatch** parent) {
  if (parent == nullptr) return E_POINTER;
  *parent = nullptr;
  if (owner == nullptr) return S_OK;
  return owner->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(parent));
}

HRESULT GetAppObject(REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (host::g_slot.application == nullptr) return E_FAIL;
  // The platform has no IDispatch to implement: the application's
  // automation identity is its IZApplication, which callers query further.
  return host::g_slot.application->QueryInterface(riid == IID_IDispatch ? IZApplication::iid : riid, object);
}
