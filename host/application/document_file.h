// The saved form of a document: every filed element with its id, kind,
// owner, style and geometry, as JSON. Loading checks the whole file before
// it changes the document, so a damaged file changes nothing.
#pragma once

#include <istream>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

class Document;

nlohmann::json SaveDocument(const Document& document);
// The saved form as a file holds it, SaveDocument's dump with two-space
// indents and a newline, written an element at a time.
std::string SaveDocumentText(const Document& document);
// false with the reason when the file is not a document this host wrote.
bool LoadDocument(Document& document, const nlohmann::json& file, std::string* error);

enum class TextLoad { kLoaded, kNotJson, kRefused };
// LoadDocument of a file's text, read as it goes: only one element's JSON
// is held at a time beside the elements made so far.
TextLoad LoadDocumentText(Document& document, std::istream& text, std::string* error);

}  // namespace host
