// The members are the owner's profile-set elements; a new set is made by the
// host's create class, which hands out its automation object.
#include "profiledata/profiles/profile_set_collection.h"

#include <new>

#include "framework/document/assoc_helpers.h"
#include "framework/document/document_helpers.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/elements/iz_owned_object.h"
#include "host/partdoc/iz_profile_set_extension.h"

namespace profiledata {

// Lists an owner's profile sets through MemberCollection and adds new ones. Add has the host make
// a set, obtains its automation object and dispatch interface, files the set in the document or
// under the owner, and then announces it. The result is handed out only after all of that has
// succeeded.
AutomationObject* ProfileSetCollection::Make(IUnknown* owner) {
  return new (std::nothrow) ProfileSetCollection(owner);
}

HRESULT ProfileSetCollection::Initialize() {
  return AttachDispatch(kProfileSetsDispatch, static_cast<IZProfileSets*>(this));
}

HRESULT ProfileSetCollection::Add(IDispatch** added) {
  if (added == nullptr) return E_POINTER;
  *added = nullptr;
  host::ComPtr<IUnknown> made;
  HRESULT result = ZCoCreateInstance(host::CLSID_ProfileSetCreate, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                     reinterpret_cast<void**>(made.Out()));
  if (FAILED(result)) {
    RCfatalerr(host::CLSID_ProfileSetCreate, 1, result, "hprosets", __LINE__);
    return result;
  }
  const auto extension = host::QueryPtr<IZProfileSetExtension>(made.Get());
  if (!extension) return E_NOINTERFACE;
  host::ComPtr<IUnknown> automation;
  if (result = extension->GetAutomationObject(automation.Out()); FAILED(result)) return result;
  host::ComPtr<IDispatch> dispatch;
  // The dispatch interface is fetched before the set is filed, so one that cannot be handed to a
  // script is neither put in the document nor given an owner.
  if (result = QueryInterfaceOf(automation.Get(), dispatch.Out()); FAILED(result)) return result;
  if (owner() == nullptr) {
    result = AddObjectToDocument(nullptr, made.Get(), nullptr, nullptr, &host::kProfileSetKind);
  } else {
    // Ownership is set on the automation object, whereas the branch above files the created object
    // itself.
    const auto owned = host::QueryPtr<IZOwnedObject>(automation.Get());
    result = owned ? owned->SetOwner(owner()) : E_NOINTERFACE;
  }
  if (FAILED(result)) return result;
  // The caller's pointer is still null here, so a failed notification returns no set even though
  // it has already been filed.
  if (result = NotifyAssocObjectAdded(made.Get(), 1); FAILED(result)) return result;
  *added = dispatch.Detach();
  return S_OK;
}

}  // namespace profiledata
