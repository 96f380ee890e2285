// The document's dimension styles in its saved file, as
// "dimensionStyles": [{"name", "active", "record"}]. Reading checks the whole
// list before anything changes.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/comkit/com_object.h"
#include "host/styles/dimension_style.h"

namespace host {

class StyleManager;

struct SavedDimensionStyles {
  std::vector<ComPtr<DimensionStyle>> styles;
  DimensionStyle* active = nullptr;  // one of styles, or null
};

// An empty list for a document without dimension styles, which its file leaves out.
nlohmann::json SaveDimensionStyles(const StyleManager& manager);
bool ReadDimensionStyles(const nlohmann::json& saved, SavedDimensionStyles* styles, std::string* error);

}  // namespace host
