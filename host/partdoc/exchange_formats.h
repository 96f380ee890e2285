// The clipboard formats of part exchange, registered by name so that the
// host and the exchange library agree on their numbers.
#pragma once

#include "platform/win32/types.h"

namespace host {

// The host's part document.
inline constexpr const char* kPartDocumentFormat = "Zephrane";
// ACIS bodies in SAT files.
inline constexpr const char* kAcisBodyFormat = "AcisTopo";
// Triangle meshes in STL files.
inline constexpr const char* kStlFormat = "VTRLSTL";

// The format's registered number.
UINT ExchangeFormat(const char* name);

}  // namespace host
