// IZGroup: a group of objects with optional member names; a document's root
// group holds its named members and is the group of its relationships.
#pragma once

#include "platform/com/enum_unknown.h"

class ZMemberRoadmap;

struct IZGroup : IUnknown {
  static constexpr IID iid = MakeGuid("{EC96AFB2-14E9-42D4-A377-1E2C214E00F7}");
  // The member at the path, asked for riid; E_INVALIDARG for no such member.
  virtual HRESULT GetMember(const ZMemberRoadmap* path, REFIID riid, void** member) = 0;
  virtual HRESULT GetMemberCount(LONG* count) = 0;
  // path may be null for an unnamed member; a name used twice is refused.
  virtual HRESULT AddMember(IUnknown* member, const ZMemberRoadmap* path) = 0;
  virtual HRESULT RemoveMember(IUnknown* member) = 0;
  // The members in the order they were added (each its identity, counted).
  virtual HRESULT EnumMembers(IEnumUnknown** members) = 0;
  // Elements moving between groups: the group takes in each of `count`
  // filed elements as an unnamed member, or gives each up (it goes back to
  // the document's root group until another group takes it in). A group
  // takes in only what no other group holds. Stops at the first refusal
  // (E_INVALIDARG), keeping what went before.
  virtual HRESULT TakeInMembers(LONG count, IUnknown* const* members) = 0;
  virtual HRESULT GiveUpMembers(LONG count, IUnknown* const* members) = 0;

 protected:
  ~IZGroup() = default;
};
