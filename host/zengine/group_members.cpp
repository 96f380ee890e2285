// Adding, finding and removing group members by COM identity and name.
#include "host/zengine/group_members.h"

#include <algorithm>

#include "host/comkit/object_enumerator.h"
#include "host/docsupport/member_roadmap.h"

namespace host {

// Holds a group's members in the order they were added, with two sets beside the list that tell
// whether an identity or a name is taken. Add, Remove and TakeAll keep all three in step. Members
// are matched by COM identity, so any interface of an object finds it. Enumerate copies the
// references, so later changes to the group do not reach the enumerator.
HRESULT GroupMembers::Enumerate(IEnumUnknown** members) const {
  if (members == nullptr) return E_POINTER;
  std::vector<ComPtr<IUnknown>> objects;
  objects.reserve(members_.size());
  for (const Member& each : members_) objects.push_back(each.object);
  *members = ObjectEnumerator::Create(std::move(objects)).Detach();
  return S_OK;
}

HRESULT GroupMembers::Get(const ZMemberRoadmap* path, REFIID riid, void** member) const {
  if (member == nullptr) return E_POINTER;
  *member = nullptr;
  // An empty name would otherwise match the first unnamed member.
  if (path == nullptr || path->name().empty()) return E_INVALIDARG;
  for (const Member& each : members_) {
    if (each.name == path->name()) return each.object->QueryInterface(riid, member);
  }
  return E_INVALIDARG;
}

HRESULT GroupMembers::Add(IUnknown* member, const ZMemberRoadmap* path) {
  ComPtr<IUnknown> identity = IdentityOf(member);
  if (!identity) return E_INVALIDARG;
  const std::u16string name = path != nullptr ? path->name() : std::u16string();
  // Both tests come before the first insertion, so a refusal changes nothing. Unnamed members skip
  // the name test and can be many.
  if (held_.contains(identity.Get()) || (!name.empty() && names_.contains(name))) return E_INVALIDARG;
  held_.insert(identity.Get());
  if (!name.empty()) names_.insert(name);
  members_.push_back(Member{std::move(identity), name});
  return S_OK;
}

std::vector<ComPtr<IUnknown>> GroupMembers::TakeAll() {
  std::vector<ComPtr<IUnknown>> taken;
  for (Member& each : members_) taken.push_back(std::move(each.object));
  Clear();
  return taken;
}

HRESULT GroupMembers::Remove(IUnknown* member) {
  ComPtr<IUnknown> identity = IdentityOf(member);
  const auto found = std::find_if(members_.begin(), members_.end(),
                                  [&](const Member& each) { return each.object.Get() == identity.Get(); });
  if (!identity || found == members_.end()) return E_INVALIDARG;
  // The sets go first, since they read the entry that the last erase destroys. An unnamed member's
  // empty name was never inserted, so erasing it does nothing.
  held_.erase(found->object.Get());
  names_.erase(found->name);
  members_.erase(found);
  return S_OK;
}

}  // namespace host
