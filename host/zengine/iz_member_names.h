// IZMemberNames: the name a group gives one of its members, for commands that
// move members between groups and keep their names.
#pragma once

#include "platform/com/unknown.h"

class ZMemberRoadmap;

struct IZMemberNames : IUnknown {
  static constexpr IID iid = MakeGuid("{5B8E2C41-9D07-4F3A-B6E5-0C2A7D91F384}");
  // E_INVALIDARG for an unnamed member or an object that is no member.
  virtual HRESULT GetMemberName(IUnknown* member, ZMemberRoadmap* path) = 0;

 protected:
  ~IZMemberNames() = default;
};
