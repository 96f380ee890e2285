// ZMemberRoadmap: the path of a named member of a group ("StyleManager",
// "PreferenceSet", "l0"), as callers hand it to IZGroup.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/types.h"

class ZMemberRoadmap {
 public:
  // byteLength counts the name's bytes (two per character), without a terminator.
  ZMemberRoadmap(const WCHAR* name, int byteLength);
  explicit ZMemberRoadmap(std::u16string_view name) : name_(name) {}

  const std::u16string& name() const { return name_; }
  friend bool operator==(const ZMemberRoadmap&, const ZMemberRoadmap&) = default;

 private:
  std::u16string name_;
};
