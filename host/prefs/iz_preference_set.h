// IZPreferenceSet: the options a document keeps for itself (its member
// "PreferenceSet"), values by key without sections.
#pragma once

#include "platform/com/variant.h"

struct IZPreferenceSet : IUnknown {
  static constexpr IID iid = MakeGuid("{1CEE8C04-2104-403D-84CA-07BAA6FE05A9}");
  // As IZPreferenceSection::Item and SetValue.
  virtual HRESULT Item(VARIANT key, VARIANT* value) = 0;
  virtual HRESULT SetValue(VARIANT key, VARIANT value) = 0;

 protected:
  ~IZPreferenceSet() = default;
};
