// IZGroupProperties: what a properties page tells about a group.
#pragma once

#include "platform/com/unknown.h"

struct IZGroupProperties : IUnknown {
  static constexpr IID iid = MakeGuid("{9C3F27A8-4D15-4B60-A2E9-75D08B1C6F34}");
  // The group's direct members.
  virtual HRESULT GetMemberCount(LONG* count) = 0;
  // Whether a member is a group itself.
  virtual HRESULT HoldsGroups(BOOL* holds) = 0;
  // Whether the group is filed in a document.
  virtual HRESULT IsFiled(BOOL* filed) = 0;
  // Whether every member is of one kind, and whether a member is a closed curve.
  virtual HRESULT GetMemberKinds(BOOL* oneKind, BOOL* holdsClosed) = 0;

 protected:
  ~IZGroupProperties() = default;
};
