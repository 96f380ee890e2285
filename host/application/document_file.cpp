// Writing and reading the document file.
#include "host/application/document_file.h"

#include "host/application/loaded_elements.h"
#include "host/application/member_file.h"
#include "host/dimensions/dimension_recompute.h"
#include "host/elements/element_base.h"
#include "host/elements/element_kinds.h"
#include "host/partdoc/part_document_file.h"
#include "host/prefs/preferences_file.h"
#include "host/relations/relations_file.h"
#include "host/styles/style_file.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_group.h"

namespace host {
namespace {

constexpr const char* kFormat = "sketch-document/1";
// Far above any drawing a person makes; refuses files made to exhaust memory.
constexpr std::size_t kMaxElements = 10'000'000;
constexpr std::size_t kMaxPreferences = 100'000;

// The document's own options, in the order they were first written; a
// document without any keeps the file free of them.
nlohmann::json SavePreferenceSet(const PreferenceValues& values) {
  nlohmann::json saved = nlohmann::json::array();
  for (const PreferenceValues::Entry& entry : values.entries()) {
    nlohmann::json value = PreferenceValueToJson(entry.value);
    value["key"] = platform::Utf16ToUtf8(entry.key);
    saved.push_back(std::move(value));
  }
  return saved;
}

// Reads every entry into `values` (empty at the start), or answers why not.
std::string LoadPreferenceSet(const nlohmann::json& saved, PreferenceValues& values) {
  if (!saved.is_array() || saved.size() > kMaxPreferences) {
    return "'preferences' must be a list of at most 100000 values";
  }
  for (std::size_t i = 0; i < saved.size(); ++i) {
    const nlohmann::json& entry = saved[i];
    const std::string where = "preference " + std::to_string(i + 1) + ": ";
    if (!entry.is_object() || !entry.contains("key") || !entry["key"].is_string() ||
        entry["key"].get<std::string>().empty()) {
      return where + "needs a 'key' that is a text";
    }
    VARIANT value{};
    std::string reason = PreferenceValueFromJson(entry, &value);
    if (reason.empty() && FAILED(values.Set(platform::Utf8ToUtf16(entry["key"].get<std::string>()), value))) {
      reason = "cannot be kept";
    }
    VariantClear(&value);
    if (!reason.empty()) return where + reason;
  }
  return {};
}

}  // namespace

nlohmann::json SaveDocument(const Document& document) {
  nlohmann::json elements = nlohmann::json::array();
  for (const ComPtr<IUnknown>& filed : document.filed()) {
    const ElementBase* element = ElementOf(filed.Get());
    if (element == nullptr) continue;  // only elements are saved so far
    const ElementBase* owner = ElementOf(element->owner());
    elements.push_back({{"id", element->id()},
                        {"kind", element->KindName()},
                        {"owner", owner != nullptr ? owner->id() : kRootOwner},
                        {"style", SaveLook(element->style())},
                        {"geometry", element->SaveGeometry()}});
  }
  nlohmann::json file = {{"format", kFormat}, {"nextId", document.nextId()}, {"elements", std::move(elements)}};
  if (const PreferenceValues& preferences = document.preferenceSet().values(); preferences.Count() > 0) {
    file["preferences"] = SavePreferenceSet(preferences);
  }
  if (HasStylesOfItsOwn(document.styleManager())) file["styles"] = SaveStyles(document.styleManager());
  SavePartDocument(document, file);
  SaveRelationships(document, file);
  SaveNamedMembers(document, file);
  return file;
}

bool LoadDocument(Document& document, const nlohmann::json& file, std::string* error) {
  const auto format = file.is_object() ? file.find("format") : file.end();
  if (format == file.end() || !format->is_string() || format->get<std::string>() != kFormat) {
    *error = std::string("not a document file (the format must be \"") + kFormat + "\")";
    return false;
  }
  const auto saved = file.find("elements");
  const auto nextId = file.find("nextId");
  if (saved == file.end() || !saved->is_array() || saved->size() > kMaxElements) {
    *error = "'elements' must be a list of at most 10000000 elements";
    return false;
  }
  std::vector<LoadedElement> loaded;
  LoadedIds byId;
  int highestId = 0;
  for (std::size_t i = 0; i < saved->size(); ++i) {
    const nlohmann::json& entry = (*saved)[i];
    std::string where = "element " + std::to_string(i + 1) + ": ";
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
        entry["id"].get<std::int64_t>() < 1 || entry["id"].get<std::int64_t>() > 0x7FFFFFFF) {
      *error = where + "'id' must be a whole number from 1";
      return false;
    }
    const int id = static_cast<int>(entry["id"].get<std::int64_t>());
    where = ElementAt(i, id);
    if (!byId.emplace(id, loaded.size()).second) {
      *error = where + "the id " + std::to_string(id) + " is used twice";
      return false;
    }
    const ElementKind* kind = entry.contains("kind") && entry["kind"].is_string()
                                  ? FindElementKind(entry["kind"].get<std::string>())
                                  : nullptr;
    if (kind == nullptr) {
      *error = where + "unknown 'kind'";
      return false;
    }
    const auto owner = entry.find("owner");
    if (owner == entry.end() || !owner->is_number_integer() || owner->get<std::int64_t>() < 0 ||
        owner->get<std::int64_t>() > 0x7FFFFFFF) {
      *error = where + "'owner' must be the id of an element, or 0 for the document";
      return false;
    }
    ComPtr<IUnknown> object = kind->create();
    ElementBase* element = ElementOf(object.Get());
    std::string reason;
    if (!entry.contains("style") || !ReadLook(entry["style"], &element->style(), &reason) ||
        !entry.contains("geometry") || !element->LoadGeometry(entry["geometry"], &reason)) {
      *error = where + (reason.empty() ? "'style' and 'geometry' are needed" : reason);
      return false;
    }
    highestId = std::max(highestId, id);
    loaded.push_back({std::move(object), id, static_cast<int>(owner->get<std::int64_t>())});
  }
  if (std::string reason = CheckHolding(loaded, byId); !reason.empty()) {
    *error = std::move(reason);
    return false;
  }
  if (nextId != file.end() && (!nextId->is_number_integer() || nextId->get<std::int64_t>() <= highestId ||
                               nextId->get<std::int64_t>() > 0x7FFFFFFF)) {
    *error = "'nextId' must be above every element id";
    return false;
  }
  PreferenceValues preferences;
  if (const auto options = file.find("preferences"); options != file.end()) {
    if (std::string reason = LoadPreferenceSet(*options, preferences); !reason.empty()) {
      *error = reason;
      return false;
    }
  }
  const auto savedStyles = file.find("styles");
  SavedStyles styles;
  if (savedStyles != file.end() && !ReadStyles(*savedStyles, &styles, error)) return false;
  std::vector<ComPtr<Part>> parts;
  if (!ReadPartDocument(file, &parts, error)) return false;
  std::vector<ComPtr<Relationship>> relationships;
  const auto loadedElement = [&](int id) -> IUnknown* {
    const auto found = byId.find(id);
    return found != byId.end() ? loaded[found->second].object.Get() : nullptr;
  };
  if (!ReadRelationships(file, loadedElement, &relationships, error)) return false;
  std::vector<NamedMember> members;
  if (!ReadNamedMembers(file, loadedElement, &members, error)) return false;
  // Everything checked: only now does the document change.
  document.Close();
  RestorePartDocument(document, std::move(parts));
  PreferenceValues& kept = document.preferenceSet().values();
  kept.Clear();
  for (const PreferenceValues::Entry& entry : preferences.entries()) kept.Set(entry.key, entry.value);
  if (savedStyles != file.end()) {
    ApplyStyles(document.styleManager(), styles);
  } else {
    document.styleManager().Reset();
  }
  for (const LoadedElement& each : loaded) {
    document.SetNextId(each.id);
    document.AddObject(each.object.Get(), nullptr, nullptr, nullptr);
    AttachSavedLook(document.styleManager(), *ElementOf(each.object.Get()));
  }
  for (const std::size_t index : MembersBeforeOwners(loaded, byId)) {
    // An owner that is a group takes the element back as its member.
    const LoadedElement& each = loaded[index];
    IUnknown* owner = loaded[byId.at(each.owner)].object.Get();
    const auto group = QueryPtr<IZGroup>(owner);
    if (!group || FAILED(group->AddMember(each.object.Get(), nullptr))) {
      ElementOf(each.object.Get())->SetOwnerPointer(owner);
    }
  }
  document.SetNextId(nextId != file.end() ? static_cast<int>(nextId->get<std::int64_t>()) : highestId + 1);
  RestoreRelationships(document, relationships);
  RestoreNamedMembers(document, members);
  RelateLoadedDimensions(document);
  return true;
}

}  // namespace host
