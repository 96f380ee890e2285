// Whether a located object suits a command: it answers one of the
// interfaces the command accepts, and, in the stricter mode, is an element
// filed in a document (not a probe made only for computing).
#pragma once

#include "platform/com/unknown.h"

inline constexpr LONG kAcceptAnswering = 1;
inline constexpr LONG kAcceptFiled = 2;

// 0 when accepted, 1 when not (or for a null element or list).
LONG ZIsObjectAcceptable(LONG interfaceCount, const IID* const* interfaces, LONG acceptMode, IUnknown* element,
                         LONG reserved1, LONG reserved2);

namespace host {

class ElementBase;

// The same test of a host element's identity, its element known already.
LONG IsElementAcceptable(LONG interfaceCount, const IID* const* interfaces, LONG acceptMode, IUnknown* identity,
                         const ElementBase& element);

}  // namespace host
