// The features of a drawing's part in its document file: a "features" list,
// present only when the part has features, so a file without them reads as
// before. Each feature gives its type, caption and whether it is done, its
// profile sets with their profiles (plane and 2D elements, as "elements"
// gives a drawing's), the pattern values and the hole parameters.
#pragma once

#include <nlohmann/json.hpp>

namespace host {

class PartDocument;

void SaveFeatures(const PartDocument& part, nlohmann::json& file);

}  // namespace host
