// Member paths from the callers' name and byte length.
#include "host/docsupport/member_roadmap.h"

ZMemberRoadmap::ZMemberRoadmap(const WCHAR* name, int byteLength) {
  if (name != nullptr && byteLength > 0) name_.assign(name, static_cast<std::size_t>(byteLength) / sizeof(WCHAR));
}
