// Saving and reading a drawing's parts.
#include "host/partdoc/part_document_file.h"

#include "host/partdoc/feature_file.h"
#include "host/partdoc/part_document.h"

namespace host {
namespace {

// Writes a drawing's parts to its JSON file as SAT texts and brings them back in two steps.
// ReadPartDocument turns the list into Part objects, and RestorePartDocument later moves these
// into the drawing's models, so a damaged entry is reported before the drawing is changed.
constexpr const char* kPartsEntry = "parts";
// Far above any part document a person makes; refuses files made to exhaust memory.
constexpr size_t kMaxParts = 100'000;

}  // namespace

void SavePartDocument(const Document& document, nlohmann::json& file, ProfileContentSaver saveContent) {
  const PartDocument* parts = FindPartDocument(document);
  if (parts == nullptr) return;
  // Features are written before the test for parts, so a drawing with features but no bodies still
  // saves them.
  SaveFeatures(*parts, file, saveContent);
  if (parts->models().parts().empty()) return;
  nlohmann::json saved = nlohmann::json::array();
  for (const ComPtr<Part>& part : parts->models().parts()) saved.push_back({{"sat", part->SatText()}});
  file[kPartsEntry] = std::move(saved);
}

bool ReadPartDocument(const nlohmann::json& file, std::vector<ComPtr<Part>>* parts, std::string* error) {
  const auto saved = file.find(kPartsEntry);
  // A file without the list is valid: the call succeeds and leaves *parts as it was.
  if (saved == file.end()) return true;
  if (!saved->is_array() || saved->size() > kMaxParts) {
    *error = "'parts' must be a list of at most 100000 parts";
    return false;
  }
  // Parts gather here first, so a failure halfway leaves the caller's vector unchanged.
  std::vector<ComPtr<Part>> read;
  for (size_t i = 0; i < saved->size(); ++i) {
    const nlohmann::json& entry = (*saved)[i];
    // Messages count from one: index 0 is reported as "part 1: ".
    const std::string where = "part " + std::to_string(i + 1) + ": ";
    if (!entry.is_object() || !entry.contains("sat") || !entry["sat"].is_string()) {
      *error = where + "'sat' must be the body's SAT text";
      return false;
    }
    std::string reason;
    ComPtr<Part> part = Part::FromSatText(entry["sat"].get<std::string>(), &reason);
    if (!part) {
      *error = where + reason;
      return false;
    }
    read.push_back(std::move(part));
  }
  *parts = std::move(read);
  return true;
}

void RestorePartDocument(Document& document, std::vector<ComPtr<Part>> parts) {
  // Leaving early keeps PartDocumentOf from adding an empty part document to a drawing that has no
  // parts.
  if (parts.empty()) return;
  Models& models = PartDocumentOf(document).models();
  models.Clear();
  for (ComPtr<Part>& part : parts) models.Add(std::move(part));
}

}  // namespace host
