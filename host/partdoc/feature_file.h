// The features of a drawing's part in its document file: a "features" list,
// present only when the part has features, so a file without them reads as
// before. Each feature gives its type, caption and whether it is done, its
// profile sets with their profiles (plane and 2D elements, as "elements"
// gives a drawing's), the pattern values and the hole parameters.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/comkit/com_object.h"
#include "host/partdoc/hole_parameters.h"
#include "host/vecmath/points_vectors.h"

namespace host {

class Document;
class PartDocument;

// Writes what a profile's 2D content holds beside its elements (its
// relationships, named members), from a library above this one.
using ProfileContentSaver = void (*)(const Document& content, nlohmann::json& profile);

void SaveFeatures(const PartDocument& part, nlohmann::json& file, ProfileContentSaver saveContent = nullptr);

// The file's features, read and checked but not yet part of any document;
// the 2D elements are made already.
struct SavedProfile {
  std::string plane;  // empty: on no plane
  std::vector<ComPtr<IUnknown>> elements;
  std::vector<int> ids;  // each element's id, as saved
  // Files what a library above this one read beside the elements (their
  // relationships, named members) into the restored content; empty: nothing.
  std::function<void(Document& content)> restoreContent;
};
struct SavedProfileSet {
  std::vector<SavedProfile> profiles;
  std::optional<std::vector<double>> rectangularPattern;  // spacing A, B, count A, B
  std::optional<std::vector<double>> circularPattern;     // angle, count
  std::optional<HoleParameterValues> holeParameters;
};
// A reference axis by its two ends.
struct SavedAxis {
  Point3d start;
  Point3d end;
};
struct SavedFeature {
  LONG type = 1;
  bool done = false;
  std::vector<SavedProfileSet> sets;
  std::optional<SavedAxis> referenceAxis;
};

// False with the reason when the list is damaged; a file without features
// gives none. The ids of the profiles' elements are whole numbers from 1,
// each used once.
bool ReadFeatures(const nlohmann::json& file, std::vector<SavedFeature>* features, std::string* error);
// The part's reference axes ("referenceAxes"), likewise.
bool ReadReferenceAxes(const nlohmann::json& file, std::vector<SavedAxis>* axes, std::string* error);
// The ids of the profiles' elements, feature by feature.
std::vector<int> SavedElementIds(const std::vector<SavedFeature>& features);
// The axes become the drawing's part's, in their order; before the features,
// whose axes are the part's axes of the same ends.
void RestoreReferenceAxes(Document& drawing, const std::vector<SavedAxis>& axes);
// The features become the drawing's part's. The profiles' elements keep
// their ids; the features' own objects are numbered after every element's
// (a loaded file keeps them, not their ids).
void RestoreFeatures(Document& drawing, const std::vector<SavedFeature>& features);

}  // namespace host
