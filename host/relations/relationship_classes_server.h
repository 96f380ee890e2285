// The relationship classes served by class identifier, and the maker that
// turns the inference engine's registered relations into relationships.
#pragma once

#include <vector>

#include "platform/com/unknown.h"

namespace host {

// One registration cookie per relationship class; the maker is installed too.
std::vector<DWORD> ServeRelationshipClasses();

}  // namespace host
