// Checking a document file's elements one entry at a time and making each.
#include "host/application/element_entries.h"

#include "host/attributes/attribute_sets.h"
#include "host/elements/element_base.h"
#include "host/elements/element_kinds.h"
#include "host/styles/style_file.h"

namespace host {
namespace {

// Far above any drawing a person makes; refuses files made to exhaust memory.
constexpr std::size_t kMaxElements = 10'000'000;

}  // namespace

// Checks the elements of a saved document one at a time and makes an object for each accepted one.
// An ElementEntry carries the fields of a single entry and is reused for the next; Read counts it
// and has Refusal check and build it. The first refusal is kept, and later entries are then
// counted but not built. StartList must precede a list's entries, since it drops everything
// gathered before.
void ElementEntry::Clear() {
  object = false;
  id.reset();
  kind = nullptr;
  owner.reset();
  sheet.reset();
  attributes.reset();
  hasStyle = false;
  style.Clear();
  hasGeometry = false;
  geometry.Clear();
}

void ElementEntry::Assign(const nlohmann::json& entry) {
  Clear();
  if (!entry.is_object()) return;
  object = true;
  // An absent key leaves the field empty, so it stays distinct from a key whose value is null.
  const auto copy = [&](const char* key, std::optional<nlohmann::json>& field) {
    if (const auto found = entry.find(key); found != entry.end()) field = *found;
  };
  copy("id", id);
  // A kind that is absent or not a text stays null, which Refusal reports as unknown.
  if (const auto found = entry.find("kind"); found != entry.end() && found->is_string()) {
    kind = FindElementKind(found->get_ref<const std::string&>());
  }
  copy("owner", owner);
  copy("sheet", sheet);
  copy("attributes", attributes);
  if (const auto found = entry.find("style"); found != entry.end()) {
    hasStyle = true;
    style.Assign(*found);
  }
  if (const auto found = entry.find("geometry"); found != entry.end()) {
    hasGeometry = true;
    geometry.Assign(*found);
  }
}

void ElementEntries::StartList() {
  *this = ElementEntries();
  listed_ = true;
}

// The limit itself is allowed: 10,000,000 entries pass and one more is too many.
bool ElementEntries::tooMany() const { return count_ > kMaxElements; }

void ElementEntries::Read(const ElementEntry& entry) {
  ++count_;
  if (!refusal_.empty() || tooMany()) return;
  refusal_ = Refusal(entry);
}

bool ElementEntries::ReadSavedLook(const GeometryFields& saved, ElementStyle* look, std::string* error) {
  // Consecutive elements often share a look, so one saved with the same fields as the last takes
  // the parsed result without being read again.
  if (lookKnown_ && saved.SameAs(lastSaved_)) {
    *look = lastLook_;
    return true;
  }
  const nlohmann::json savedLook = saved.ToJson();
  // A refused look leaves the remembered one as it was, so the saved fields and the parsed look
  // still match.
  if (!ReadLook(savedLook, look, error)) return false;
  lookKnown_ = true;
  // Only the look's own fields: a copy of the whole would take the room of
  // every key the file has given a look so far.
  lastSaved_.Assign(savedLook);
  lastLook_ = *look;
  return true;
}

std::string ElementEntries::Refusal(const ElementEntry& entry) {
  // Read has already counted this entry, so its index from 0 is one less than the count.
  const std::size_t index = count_ - 1;
  const auto& id = entry.id;
  if (!entry.object || !id || !id->is_number_integer() || id->get<std::int64_t>() < 1 ||
      id->get<std::int64_t>() > 0x7FFFFFFF) {
    return "element " + std::to_string(index + 1) + ": 'id' must be a whole number from 1";
  }
  const int elementId = static_cast<int>(id->get<std::int64_t>());
  // Made only for a refusal: most files have none.
  const auto where = [&] { return ElementAt(index, elementId); };
  // Maps the id to the place the element will take in loaded_, before it is made. If a later check
  // refuses the entry, the id has no element behind it, but the refusal also stops the load.
  if (!byId_.Add(elementId, loaded_.size())) {
    return where() + "the id " + std::to_string(elementId) + " is used twice";
  }
  const ElementKind* kind = entry.kind;
  if (kind == nullptr) return where() + "unknown 'kind'";
  const auto& owner = entry.owner;
  if (!owner || !owner->is_number_integer() || owner->get<std::int64_t>() < 0 || owner->get<std::int64_t>() > 0x7FFFFFFF) {
    return where() + "'owner' must be the id of an element, or 0 for the document";
  }
  const auto& sheet = entry.sheet;
  if (sheet && (!sheet->is_number_integer() || sheet->get<std::int64_t>() < 0 || sheet->get<std::int64_t>() > 0x7FFFFFFF)) {
    return where() + "'sheet' must be the place of a sheet in 'sheets', from 0";
  }
  ComPtr<IUnknown> object = kind->create();
  ElementBase* element = ElementOf(object.Get());
  std::string reason;
  // The tests run left to right, style before geometry. An empty reason means that one of the two
  // keys was absent, not that its content was bad.
  if (!entry.hasStyle || !ReadSavedLook(entry.style, &element->style(), &reason) || !entry.hasGeometry ||
      !element->LoadGeometryFields(entry.geometry, &reason)) {
    return where() + (reason.empty() ? "'style' and 'geometry' are needed" : reason);
  }
  if (entry.attributes) {
    if (std::string refused = AttributeSetsOf(*element).Load(*entry.attributes); !refused.empty()) {
      return where() + refused;
    }
  }
  highestId_ = std::max(highestId_, elementId);
  // The raw element pointer stays valid because the same record holds the object. The casts fit
  // since the ranges were checked above, and -1 marks an entry without a sheet.
  loaded_.push_back({std::move(object), element, elementId, static_cast<int>(owner->get<std::int64_t>()),
                     sheet ? static_cast<int>(sheet->get<std::int64_t>()) : -1});
  return {};
}

}  // namespace host
