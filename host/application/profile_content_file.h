// What a profile's 2D content holds beside its elements in the document
// file: its relationships and its named members (the reference axis among
// them), written and read as the drawing's own are, inside each profile.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/partdoc/feature_file.h"

namespace host {

class Document;

void SaveProfileContent(const Document& content, nlohmann::json& profile);
// Reads each profile's relationships and members onto its own elements, for
// restoring the features to file in its content; false with the reason
// (and its place) when one is damaged. The features are ReadFeatures' of
// the same file.
bool ReadProfileContents(const nlohmann::json& file, std::vector<SavedFeature>& features, std::string* error);

}  // namespace host
