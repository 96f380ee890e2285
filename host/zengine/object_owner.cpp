// Ownership goes through the groups themselves, so that a group's member
// list and its members' owners never disagree.
#include "host/zengine/object_owner.h"

#include "host/comkit/com_object.h"
#include "host/zengine/document.h"
#include "host/zengine/filed_object.h"
#include "host/zengine/iz_container.h"
#include "host/zengine/iz_group.h"

namespace host {
namespace {

// The document an owner is, or is filed in; null for none.
Document* HomeOf(Document* ownerDocument, IUnknown* owner) {
  if (ownerDocument != nullptr || owner == nullptr) return ownerDocument;
  const DocumentFiling* filing = FilingOf(owner);
  return filing != nullptr ? filing->document() : nullptr;
}

}  // namespace

HRESULT SetObjectOwner(IUnknown* object, IUnknown* owner) {
  if (object == nullptr) return E_POINTER;
  DocumentFiling* filing = FilingOf(object);
  if (filing == nullptr) return E_NOINTERFACE;
  const ComPtr<IUnknown> self = IdentityOf(object);
  const ComPtr<IUnknown> wanted = owner != nullptr ? IdentityOf(owner) : ComPtr<IUnknown>();
  if (filing->owner() == wanted.Get()) return S_OK;
  Document* document = DocumentIfIdentity(wanted.Get());
  const auto group = QueryPtr<IZGroup>(wanted.Get());
  // A document's root holds its filed objects without a list to leave.
  if (IUnknown* previous = filing->owner(); previous != nullptr && DocumentIfIdentity(previous) == nullptr) {
    // A copy names its original's group without being listed there (E_INVALIDARG).
    if (const auto holder = QueryPtr<IZGroup>(previous)) {
      if (const HRESULT left = holder->RemoveMember(self.Get()); FAILED(left) && left != E_INVALIDARG) return left;
    }
  }
  // An object filed nowhere is filed where its owner is.
  if (Document* home = HomeOf(document, wanted.Get()); filing->document() == nullptr && home != nullptr) {
    if (const HRESULT filed = home->AddObject(self.Get(), nullptr, kRootGroupOwner, nullptr); FAILED(filed)) {
      return filed;
    }
  }
  if (document != nullptr && filing->document() == document) {
    filing->SetOwnerPointer(document->Unknown());
    return S_OK;
  }
  // An owner that is no group holds no member list: the element names it alone.
  if (group) {
    if (const HRESULT added = group->AddMember(self.Get(), nullptr); FAILED(added)) return added;
  }
  filing->SetOwnerPointer(wanted.Get());
  return S_OK;
}

}  // namespace host
