// The features of a drawing's part in its document file: a "features" list,
// present only when the part has features, so a file without them reads as
// before. Each feature gives its type, caption and whether it is done, its
// profile sets with their profiles (plane and 2D elements, as "elements"
// gives a drawing's), the pattern values and the hole parameters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/comkit/com_object.h"
#include "host/partdoc/hole_parameters.h"

namespace host {

class Document;
class PartDocument;

// Writes what a profile's 2D content holds beside its elements (its
// relationships), from a library above this one.
using ProfileContentSaver = void (*)(const Document& content, nlohmann::json& profile);

void SaveFeatures(const PartDocument& part, nlohmann::json& file, ProfileContentSaver saveContent = nullptr);

// The file's features, read and checked but not yet part of any document;
// the 2D elements are made already.
struct SavedProfile {
  std::string plane;  // empty: on no plane
  std::vector<ComPtr<IUnknown>> elements;
};
struct SavedProfileSet {
  std::vector<SavedProfile> profiles;
  std::optional<std::vector<double>> rectangularPattern;  // spacing A, B, count A, B
  std::optional<std::vector<double>> circularPattern;     // angle, count
  std::optional<HoleParameterValues> holeParameters;
};
struct SavedFeature {
  LONG type = 1;
  bool done = false;
  std::vector<SavedProfileSet> sets;
};

// False with the reason when the list is damaged; a file without features
// gives none.
bool ReadFeatures(const nlohmann::json& file, std::vector<SavedFeature>* features, std::string* error);
// The features become the drawing's part's, numbered after what the drawing
// holds (a loaded file keeps the features, not their ids).
void RestoreFeatures(Document& drawing, const std::vector<SavedFeature>& features);

}  // namespace host
