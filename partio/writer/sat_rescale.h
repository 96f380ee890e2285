// Rescaling a SAT file's bodies into a temporary SAT file, for an import
// whose lengths are in another unit than the host's.
#pragma once

#include "platform/com/bstr.h"
#include "platform/com/hresult.h"

namespace partio {

// *rescaled is the temporary file's wide path (the caller deletes the file
// and frees the string), or null when nothing could be saved. Every body of
// the file is kept; the entities restored for the rescale are freed.
HRESULT RescaleSatFile(const char* path, BSTR* rescaled, double scale);

}  // namespace partio
