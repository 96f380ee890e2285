// Reading JSON text into an ordered document in time linear in its size:
// the library's own reader searches each object for an earlier equal key
// before adding a member, which makes a file of many sections quadratic.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace host {

// The document, or a discarded value when the text is not JSON. Members keep
// the file's order; a repeated key is kept as a second member after the first.
nlohmann::ordered_json ReadOrderedJson(std::string_view text);

}  // namespace host
