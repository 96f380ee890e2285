// The members of a group, named or not, held with a reference: the common
// part of every host object that answers IZGroup.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "host/comkit/com_object.h"
#include "platform/com/enum_unknown.h"

class ZMemberRoadmap;

namespace host {

class GroupMembers {
 public:
  HRESULT Get(const ZMemberRoadmap* path, REFIID riid, void** member) const;
  HRESULT Add(IUnknown* member, const ZMemberRoadmap* path);
  HRESULT Remove(IUnknown* member);
  LONG Count() const { return static_cast<LONG>(members_.size()); }
  // An enumerator over the members as they are now.
  HRESULT Enumerate(IEnumUnknown** members) const;
  // Calls visit with each member's identity, in the order they were added.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Member& each : members_) visit(each.object.Get());
  }
  // Calls visit with the name and identity of each named member, in the
  // order they were added.
  template <class Visit>
  void ForEachNamed(Visit&& visit) const {
    for (const Member& each : members_) {
      if (!each.name.empty()) visit(each.name, each.object.Get());
    }
  }
  // Lets go of every member, handing the references to the caller.
  std::vector<ComPtr<IUnknown>> TakeAll();
  void Clear() {
    members_.clear();
    held_.clear();
    names_.clear();
  }

 private:
  struct Member {
    ComPtr<IUnknown> object;  // the member's identity (its IUnknown)
    std::u16string name;      // empty for an unnamed member
  };
  std::vector<Member> members_;
  // What members_ holds, so that adding to a large group costs the same as to a small one.
  std::unordered_set<IUnknown*> held_;
  std::unordered_set<std::u16string> names_;
};

}  // namespace host
