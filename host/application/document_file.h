// The saved form of a document: every filed element with its id, kind,
// owner, style and geometry, as JSON. Loading checks the whole file before
// it changes the document, so a damaged file changes nothing.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace host {

class Document;

nlohmann::json SaveDocument(const Document& document);
// false with the reason when the file is not a document this host wrote.
bool LoadDocument(Document& document, const nlohmann::json& file, std::string* error);

}  // namespace host
