// The class identifier of the host's inference engine, apart from the engine:
// a helper that creates the engine by identifier needs nothing more.
#pragma once

#include "platform/com/guid.h"

namespace host {

inline constexpr CLSID CLSID_InferenceEngine = MakeGuid("{E6F80A1C-4D5E-4F70-9182-93A4B5C6D7E4}");

}  // namespace host
