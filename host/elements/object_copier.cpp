// Copying elements through their saved form: whatever a kind keeps in its
// file is what its copy gets, so a new kind needs nothing here.
#include "host/elements/object_copier.h"


#include "host/basekit/failure_injection.h"
#include "host/elements/element_base.h"
#include "host/elements/element_kinds.h"
#include "host/zengine/document.h"
#include "host/zengine/filed_object.h"
#include "host/zengine/iz_container.h"
#include "host/zengine/iz_group.h"
#include "platform/com/enum_unknown.h"

namespace host {

// Entries are keyed by COM identity, so any interface pointer of the same object finds the same
// entry. Mapping a source a second time replaces its target.
HRESULT ObjectCopier::Map(IUnknown* source, IUnknown* target, LONG flags) {
  if (source == nullptr || target == nullptr) return E_POINTER;
  if (flags != 0) return E_INVALIDARG;
  ComPtr<IUnknown> identity = IdentityOf(source);
  // The raw pointer is taken before identity is moved into the Mapping, because the move leaves
  // identity empty.
  IUnknown* key = identity.Get();
  mapped_[key] = Mapping{std::move(identity), IdentityOf(target)};
  return S_OK;
}

// Each call replaces the earlier set. An enumeration that yields nothing still sets connected_,
// and Copy then refuses every element; objects that cannot be enumerated leave the former set in
// place.
HRESULT ObjectCopier::Connect(IUnknown* objects) {
  const auto enumerator = QueryPtr<IEnumUnknown>(objects);
  if (!enumerator) return E_INVALIDARG;
  connectedSet_.clear();
  IUnknown* next = nullptr;
  while (enumerator->Next(1, &next, nullptr) == S_OK) {
    ComPtr<IUnknown> identity = IdentityOf(next);
    // Next hands over a counted reference. The identity holds its own, so this one is given back
    // at once.
    next->Release();
    IUnknown* key = identity.Get();
    connectedSet_.emplace(key, std::move(identity));
  }
  connected_ = true;
  return S_OK;
}

ComPtr<IUnknown> ObjectCopier::Mapped(IUnknown* object) const {
  ComPtr<IUnknown> identity = IdentityOf(object);
  const auto found = mapped_.find(identity.Get());
  return found != mapped_.end() ? found->second.target : identity;
}

HRESULT ObjectCopier::Copy(IUnknown* element, IUnknown** copy) {
  if (copy == nullptr) return E_POINTER;
  *copy = nullptr;
  if (element == nullptr) return E_POINTER;
  if (const HRESULT injected = InjectedFailure("IZObjectCopier::Copy"); FAILED(injected)) return injected;
  ElementBase* source = ElementOf(element);
  if (source == nullptr || source->document() == nullptr) return E_INVALIDARG;
  if (connected_ && !connectedSet_.contains(IdentityOf(element).Get())) return E_INVALIDARG;
  IUnknown* document = source->document()->Unknown();
  // A document that was never mapped stands for itself, so the copy is then filed beside its
  // source.
  const ComPtr<IUnknown> target = Mapped(document);
  // Owned by the document itself is owned by the target's root.
  const ComPtr<IUnknown> owner = source->owner() == document ? ComPtr<IUnknown>() : Mapped(source->owner());
  // This has to come before CopyInto, which finds a group's members through this index alone.
  KnowMembersOf(*source->document());
  ComPtr<IUnknown> made;
  const HRESULT result = CopyInto(*source, target.Get(), owner.Get(), &made);
  // What changed meanwhile is what the copier filed and recorded itself.
  known_.generation = FilingGeneration();
  if (SUCCEEDED(result)) *copy = made.Detach();
  return result;
}

void ObjectCopier::KnowMembersOf(const Document& document) {
  if (known_.document == &document && known_.generation == FilingGeneration()) return;
  known_.members.clear();
  for (const ComPtr<IUnknown>& filed : document.filed()) {
    if (const ElementBase* element = ElementOf(filed.Get())) known_.members[element->owner()].push_back(filed.Get());
  }
  known_.document = &document;
  known_.generation = FilingGeneration();
}

// Files the copy first and settles its owner next, then recurses into the members. For a group G
// with members A and B, the copy of G is already filed when A and B are copied, so it can be
// passed down as their owner.
HRESULT ObjectCopier::CopyInto(ElementBase& source, IUnknown* target, IUnknown* owner, ComPtr<IUnknown>* copy) {
  const auto container = QueryPtr<IZContainer>(target);
  if (!container) return E_INVALIDARG;
  ComPtr<IUnknown> made;
  if (const HRESULT result = MakeLikeSource(source, &made); FAILED(result)) return result;
  ElementBase* element = ElementOf(made.Get());
  HRESULT result = container->AddObject(made.Get(), nullptr, nullptr, nullptr);
  if (FAILED(result)) return result;
  if (owner != nullptr) {
    const auto group = QueryPtr<IZGroup>(owner);
    // An owner that is no group, or that turns the member down as a rectangle does with E_NOTIMPL,
    // is still recorded as the owner.
    if (!group || FAILED(group->AddMember(made.Get(), nullptr))) element->SetOwnerPointer(owner);
  }
  // Runs once the owner is settled, since owner() is the key. A copy filed in another document
  // stays out of this index.
  if (element->document() == known_.document) known_.members[element->owner()].push_back(element->Identity());
  // A group's members are elements of their own, owned by it. The list is
  // read before the copies join the index, as the document stood.
  const auto found = known_.members.find(source.Identity());
  // The list is copied because the recursion inserts into known_.members, and a rehash there would
  // invalidate found.
  const std::vector<IUnknown*> members = found != known_.members.end() ? found->second : std::vector<IUnknown*>{};
  for (IUnknown* filed : members) {
    ComPtr<IUnknown> memberCopy;
    // ElementOf cannot give null here: only objects that are elements enter the index.
    result = CopyInto(*ElementOf(filed), target, made.Get(), &memberCopy);
    if (FAILED(result)) return result;
  }
  *copy = std::move(made);
  return S_OK;
}

}  // namespace host
