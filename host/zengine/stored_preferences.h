// What the host's own libraries read of the options the running application
// keeps: a value of a section of one of its three preference stores.
#pragma once

#include <optional>
#include <string>

namespace host {

// Store 0, 1 or 2 (the first, second, third); nullopt when no application
// runs or the section or key is missing. A read adds no section.
std::optional<std::string> StoredText(int store, const char* section, const char* key);
std::optional<double> StoredNumber(int store, const char* section, const char* key);

}  // namespace host
