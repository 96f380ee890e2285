// Writing and reading the root group's named members.
#include "host/application/member_file.h"

#include <unordered_set>

#include "host/docsupport/member_roadmap.h"
#include "host/elements/element_base.h"
#include "host/zengine/document.h"
#include "platform/com/bstr.h"

namespace host {

// Carries a document's named members to JSON and back as pairs of a name and an element id. Saving
// writes the list; reading checks it and turns each id into an object through `elementById`;
// restoring adds the pairs to a document. Reading touches no document, so a damaged file can be
// refused before anything is restored.
void SaveNamedMembers(const Document& document, nlohmann::json& file) {
  nlohmann::json saved = nlohmann::json::array();
  document.members().ForEachNamed([&](const std::u16string& name, IUnknown* member) {
    const ElementBase* element = ElementOf(member);
    // An element of another document is skipped too: its id would point at an unrelated element,
    // or at none, when this file is read.
    if (element == nullptr || element->document() != &document) return;
    saved.push_back({{"name", platform::Utf16ToUtf8(name)}, {"element", element->id()}});
  });
  // No key is written for an empty list; ReadNamedMembers takes a missing key as no members.
  if (!saved.empty()) file["members"] = std::move(saved);
}

bool ReadNamedMembers(const nlohmann::json& file, const std::function<IUnknown*(int)>& elementById,
                      std::vector<NamedMember>* members, std::string* error) {
  const auto saved = file.find("members");
  if (saved == file.end()) return true;
  if (!saved->is_array()) {
    *error = "'members' must be a list of named members";
    return false;
  }
  std::unordered_set<std::u16string> names;
  for (std::size_t i = 0; i < saved->size(); ++i) {
    const nlohmann::json& entry = (*saved)[i];
    const std::string where = "member " + std::to_string(i + 1) + ": ";
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
      *error = where + "'name' must be a text that is not empty";
      return false;
    }
    const std::u16string name = platform::Utf8ToUtf16(entry["name"].get<std::string>());
    if (!names.insert(name).second) {
      *error = where + "the name is given twice";
      return false;
    }
    // The range is tested in 64 bits before the cast: 4294967297 would otherwise narrow to 1 and
    // name the wrong element.
    IUnknown* element = entry.contains("element") && entry["element"].is_number_integer() &&
                                entry["element"].get<std::int64_t>() >= 1 &&
                                entry["element"].get<std::int64_t>() <= 0x7FFFFFFF
                            ? elementById(static_cast<int>(entry["element"].get<std::int64_t>()))
                            : nullptr;
    if (element == nullptr) {
      *error = where + "'element' must be the id of an element of the file";
      return false;
    }
    // Entries before a refused one stay in `members`, so the list counts only when true is
    // returned.
    members->push_back({name, ComPtr<IUnknown>::Share(element)});
  }
  return true;
}

void RestoreNamedMembers(Document& document, const std::vector<NamedMember>& members) {
  for (const NamedMember& member : members) {
    const ZMemberRoadmap path(member.first);
    document.AddMember(member.second.Get(), &path);
  }
}

}  // namespace host
