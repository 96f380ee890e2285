// Checking a document file's elements one entry at a time and making each.
#include "host/application/element_entries.h"

#include "host/elements/element_base.h"
#include "host/elements/element_kinds.h"
#include "host/styles/style_file.h"

namespace host {
namespace {

// Far above any drawing a person makes; refuses files made to exhaust memory.
constexpr std::size_t kMaxElements = 10'000'000;

}  // namespace

void ElementEntries::StartList() {
  *this = ElementEntries();
  listed_ = true;
}

bool ElementEntries::tooMany() const { return count_ > kMaxElements; }

void ElementEntries::Read(const nlohmann::json& entry) {
  ++count_;
  if (!refusal_.empty() || tooMany()) return;
  refusal_ = Refusal(entry);
}

std::string ElementEntries::Refusal(const nlohmann::json& entry) {
  const std::size_t index = count_ - 1;
  if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
      entry["id"].get<std::int64_t>() < 1 || entry["id"].get<std::int64_t>() > 0x7FFFFFFF) {
    return "element " + std::to_string(index + 1) + ": 'id' must be a whole number from 1";
  }
  const int id = static_cast<int>(entry["id"].get<std::int64_t>());
  const std::string where = ElementAt(index, id);
  if (!byId_.emplace(id, loaded_.size()).second) return where + "the id " + std::to_string(id) + " is used twice";
  const ElementKind* kind =
      entry.contains("kind") && entry["kind"].is_string() ? FindElementKind(entry["kind"].get<std::string>()) : nullptr;
  if (kind == nullptr) return where + "unknown 'kind'";
  const auto owner = entry.find("owner");
  if (owner == entry.end() || !owner->is_number_integer() || owner->get<std::int64_t>() < 0 ||
      owner->get<std::int64_t>() > 0x7FFFFFFF) {
    return where + "'owner' must be the id of an element, or 0 for the document";
  }
  ComPtr<IUnknown> object = kind->create();
  ElementBase* element = ElementOf(object.Get());
  std::string reason;
  if (!entry.contains("style") || !ReadLook(entry["style"], &element->style(), &reason) || !entry.contains("geometry") ||
      !element->LoadGeometry(entry["geometry"], &reason)) {
    return where + (reason.empty() ? "'style' and 'geometry' are needed" : reason);
  }
  highestId_ = std::max(highestId_, id);
  loaded_.push_back({std::move(object), id, static_cast<int>(owner->get<std::int64_t>())});
  return {};
}

}  // namespace host
