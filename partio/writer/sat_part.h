// Adding a SAT file's bodies to a part document as parts, through the
// document's automation extension and its models collection.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/unknown.h"

namespace partio {

// Each failure is written to the debugger output; answers 0 in every case.
HRESULT AddSatFileAsPart(BSTR path, IUnknown* destination);

}  // namespace partio
