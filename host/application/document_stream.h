// Reading a document file's JSON as a stream of events: each entry of the
// element list is built alone, handed on and dropped, so a large drawing is
// never held as JSON beside the elements made from it.
#pragma once

#include <istream>

#include <nlohmann/json.hpp>

#include "host/application/element_entries.h"

namespace host {

// Reads the text to its end: the element list goes to `elements`, every
// other top-level entry into `rest` (the whole value, when it is not an
// object). False when the text is not JSON.
bool ReadDocumentStream(std::istream& text, ElementEntries& elements, nlohmann::json* rest);

}  // namespace host
