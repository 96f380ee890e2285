// Writing and reading the relationships and named members of each profile.
#include "host/application/profile_content_file.h"

#include <unordered_map>

#include "host/application/member_file.h"
#include "host/relations/relations_file.h"
#include "host/zengine/document.h"

namespace host {
namespace {

// The saved profile's relationships and members, restored once its elements are filed.
bool ReadProfileContent(const nlohmann::json& entry, SavedProfile& profile, std::string* error) {
  std::unordered_map<int, IUnknown*> byId;
  for (std::size_t i = 0; i < profile.ids.size(); ++i) byId.emplace(profile.ids[i], profile.elements[i].Get());
  // A profile's relationships and names bind its own elements only.
  const auto elementById = [&byId](int id) -> IUnknown* {
    const auto found = byId.find(id);
    return found != byId.end() ? found->second : nullptr;
  };
  std::vector<ComPtr<Relationship>> relationships;
  std::vector<NamedMember> members;
  if (!ReadRelationships(entry, elementById, &relationships, error) ||
      !ReadNamedMembers(entry, elementById, &members, error)) {
    return false;
  }
  if (relationships.empty() && members.empty()) return true;
  profile.restoreContent = [relationships = std::move(relationships), members = std::move(members)](Document& content) {
    RestoreRelationships(content, relationships);
    RestoreNamedMembers(content, members);
  };
  return true;
}

}  // namespace

void SaveProfileContent(const Document& content, nlohmann::json& profile) {
  SaveRelationships(content, profile);
  SaveNamedMembers(content, profile);
}

bool ReadProfileContents(const nlohmann::json& file, std::vector<SavedFeature>& features, std::string* error) {
  if (features.empty()) return true;
  // ReadFeatures took the same lists, so each saved entry is there.
  const nlohmann::json& savedFeatures = file["features"];
  for (std::size_t f = 0; f < features.size(); ++f) {
    std::vector<SavedProfileSet>& sets = features[f].sets;
    for (std::size_t s = 0; s < sets.size(); ++s) {
      std::vector<SavedProfile>& profiles = sets[s].profiles;
      for (std::size_t p = 0; p < profiles.size(); ++p) {
        const nlohmann::json& entry = savedFeatures[f]["profileSets"][s]["profiles"][p];
        std::string reason;
        if (!ReadProfileContent(entry, profiles[p], &reason)) {
          *error = "feature " + std::to_string(f + 1) + ": profile set " + std::to_string(s + 1) + ": profile " +
                   std::to_string(p + 1) + ": " + reason;
          return false;
        }
      }
    }
  }
  return true;
}

}  // namespace host
