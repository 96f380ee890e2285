// Writing a whole file so that a crash or a full disk never leaves a
// truncated one: the text goes to a new file beside it, which is renamed over
// the old one only once it is complete.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Writes `text` as the file at `path`. On failure the old file is left as it
// was, nothing else remains, and *reason says why (the system's own words).
bool ReplaceFileWith(const std::string& path, std::string_view text, std::string* reason);

}  // namespace platform
