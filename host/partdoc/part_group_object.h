// The common part of the part environment's host objects (features, profile
// sets, profiles): a group of members that it owns, filed in a document,
// saved as its class, with the automation part it aggregates answering
// whatever it does not answer itself.
#pragma once

#include "host/comkit/com_object.h"
#include "host/comkit/iz_persist.h"
#include "host/elements/iz_owned_object.h"
#include "host/zengine/filed_object.h"
#include "host/zengine/group_members.h"
#include "host/zengine/iz_group.h"

namespace host {

// Members and owner bookkeeping, apart from the template.
class PartGroupCore : public DocumentFiling {
 protected:
  // A member is filed where the group is (when it is filed nowhere yet) and
  // owned by the group.
  HRESULT AddGroupMember(IUnknown* self, IUnknown* member, const ZMemberRoadmap* path);
  HRESULT RemoveGroupMember(IUnknown* self, IUnknown* member);
  HRESULT GiveOwner(IUnknown** owner) const;
  // An owner that is a group (not a document) takes the object as its member.
  HRESULT TakeOwner(IUnknown* self, IUnknown* owner);
  // The members forget an owner that goes.
  void ReleaseMembers(IUnknown* self);
  // Aggregates the automation part of that class; without the automation
  // library the object still works, unscripted.
  void AggregateAutomation(IUnknown* self, const CLSID& part);
  HRESULT AskAutomation(REFIID riid, void** object) const;

  GroupMembers members_;
  ComPtr<IUnknown> automation_;  // the part's non-delegating IUnknown
};

template <class... Interfaces>
class PartGroupObject : public ComObject<IZGroup, IZPersist, IZOwnedObject, IZFiledObject, Interfaces...>,
                        public PartGroupCore {
 public:
  HRESULT QueryInterface(REFIID riid, void** object) override {
    const HRESULT own = PartGroupObject::ComObject::QueryInterface(riid, object);
    return own == E_NOINTERFACE ? AskAutomation(riid, object) : own;
  }

  HRESULT GetMember(const ZMemberRoadmap* path, REFIID riid, void** member) override {
    return members_.Get(path, riid, member);
  }
  HRESULT GetMemberCount(LONG* count) override {
    if (count == nullptr) return E_POINTER;
    *count = members_.Count();
    return S_OK;
  }
  HRESULT AddMember(IUnknown* member, const ZMemberRoadmap* path) override {
    return AddGroupMember(this->Unknown(), member, path);
  }
  HRESULT RemoveMember(IUnknown* member) override { return RemoveGroupMember(this->Unknown(), member); }
  HRESULT EnumMembers(IEnumUnknown** members) override { return members_.Enumerate(members); }
  // A part's groups hold part objects; drawing elements never move into them.
  HRESULT TakeInMembers(LONG, IUnknown* const*) override { return E_NOTIMPL; }
  HRESULT GiveUpMembers(LONG, IUnknown* const*) override { return E_NOTIMPL; }

  HRESULT GetClassID(CLSID* clsid) override {
    if (clsid == nullptr) return E_POINTER;
    *clsid = ClassId();
    return S_OK;
  }
  HRESULT GetOwner(IUnknown** owner) override { return GiveOwner(owner); }
  HRESULT SetOwner(IUnknown* owner) override { return TakeOwner(this->Unknown(), owner); }
  DocumentFiling* Filing() override { return this; }

  virtual CLSID ClassId() const = 0;

 protected:
  PartGroupObject() = default;
  ~PartGroupObject() override { ReleaseMembers(this->Unknown()); }
};

}  // namespace host
