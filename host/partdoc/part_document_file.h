// The parts of a drawing in its document file: a "parts" list of the bodies'
// SAT texts, present only when the drawing has parts, so a file without
// parts reads as before.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/comkit/com_object.h"
#include "host/partdoc/feature_file.h"
#include "host/partdoc/part.h"

namespace host {

class Document;

// The features are written too; saveContent as SaveFeatures takes it.
void SavePartDocument(const Document& document, nlohmann::json& file, ProfileContentSaver saveContent = nullptr);

// Reads the file's parts without touching any document; false with the
// reason when one of them is damaged.
bool ReadPartDocument(const nlohmann::json& file, std::vector<ComPtr<Part>>* parts, std::string* error);

// Gives the drawing the parts read (its earlier parts are gone with its
// members when the document was closed for the load).
void RestorePartDocument(Document& document, std::vector<ComPtr<Part>> parts);

}  // namespace host
