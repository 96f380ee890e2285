// Members of a part environment object go where it goes: filed in its
// document and owned by it.
#include "host/partdoc/part_group_object.h"

#include "host/comkit/create_instance.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_container.h"

namespace host {

// Keeps a group's member list, the members' filing in the document and their owner pointers in
// step. Adding goes through list, filing and owner in that order, and removing clears an owner
// pointer that still names this group. TakeOwner starts from the member's side and lets the
// group's own AddMember do the work when the new owner is a group.
HRESULT PartGroupCore::AddGroupMember(IUnknown* self, IUnknown* member, const ZMemberRoadmap* path) {
  if (member == nullptr) return E_INVALIDARG;
  if (const HRESULT added = members_.Add(member, path); FAILED(added)) return added;
  DocumentFiling* filing = FilingOf(member);
  if (document() != nullptr && !document()->IsFiled(member)) {
    if (const HRESULT filed = document()->AddObject(member, nullptr, self, nullptr); FAILED(filed)) {
      // The list entry is taken back, so a member that could not be filed is not left half added.
      members_.Remove(member);
      return filed;
    }
  }
  if (filing != nullptr) {
    filing->SetOwnerPointer(self);
  } else if (Document* drawing = DocumentIfIdentity(member)) {
    drawing->SetOwnerPointer(self);  // a profile's content
  }
  return S_OK;
}

HRESULT PartGroupCore::RemoveGroupMember(IUnknown* self, IUnknown* member) {
  // Any result but S_OK, even a success code such as S_FALSE, ends here with the owner pointers
  // untouched.
  if (const HRESULT removed = members_.Remove(member); removed != S_OK) return removed;
  DocumentFiling* filing = FilingOf(member);
  // The comparison protects a member that has meanwhile been given another owner.
  if (filing != nullptr && filing->owner() == self) filing->SetOwnerPointer(nullptr);
  if (Document* drawing = DocumentIfIdentity(member); drawing != nullptr && drawing->owner() == self) {
    drawing->SetOwnerPointer(nullptr);
  }
  return S_OK;
}

HRESULT PartGroupCore::GiveOwner(IUnknown** owner) const {
  if (owner == nullptr) return E_POINTER;
  *owner = this->owner();
  if (*owner == nullptr) return S_FALSE;
  (*owner)->AddRef();
  return S_OK;
}

HRESULT PartGroupCore::TakeOwner(IUnknown* self, IUnknown* owner) {
  // The object leaves its previous group first, so that it is not listed in two groups; a
  // container is not treated as a group here.
  if (IUnknown* previous = this->owner(); previous != nullptr && !QueryPtr<IZContainer>(previous)) {
    if (const auto group = QueryPtr<IZGroup>(previous)) group->RemoveMember(self);
  }
  const auto group = QueryPtr<IZGroup>(owner);
  if (group && !QueryPtr<IZContainer>(owner)) return group->AddMember(self, nullptr);
  SetOwnerPointer(owner);
  return S_OK;
}

void PartGroupCore::ReleaseMembers(IUnknown* self) {
  // Owner pointers are reset while the list can still be walked; after Clear the members are out
  // of reach.
  members_.ForEach([self](IUnknown* member) {
    DocumentFiling* filing = FilingOf(member);
    if (filing != nullptr && filing->owner() == self) filing->SetOwnerPointer(nullptr);
  });
  members_.Clear();
}

void PartGroupCore::AggregateAutomation(IUnknown* self, const CLSID& part) {
  // COM aggregation requires that the outer object ask for IID_IUnknown at creation. If creation
  // fails, automation_ stays empty and AskAutomation answers E_NOINTERFACE.
  ZCoCreateInstance(part, self, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(automation_.Out()));
}

HRESULT PartGroupCore::AskAutomation(REFIID riid, void** object) const {
  return automation_ ? automation_->QueryInterface(riid, object) : E_NOINTERFACE;
}

}  // namespace host
