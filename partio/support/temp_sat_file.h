// Temporary SAT files of the exchange. A fixed or counted name in a shared
// folder would let another user plant the file or race for it, so each file
// is made in the system's temporary folder under a fresh unpredictable name,
// created exclusively and readable by the user alone.
#pragma once

#include <cstdio>
#include <string>

namespace partio {

// The new file open for writing, its path in *path; null (and no file) when
// none can be made.
std::FILE* CreateTempSatFile(std::string* path);

}  // namespace partio
