// Writing and reading the "relations" list of the document file.
#include "host/relations/relations_file.h"

#include <cmath>

#include "host/elements/element_base.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relationship_recompute.h"
#include "host/zassoc/objects.h"
#include "host/zengine/document.h"

namespace host {
namespace {

// Far above any drawing a person makes; refuses files made to exhaust memory.
constexpr std::size_t kMaxRelationships = 10'000'000;

// Empty, or why the operand is not an element of the file and one of its key points (-1: the whole element).
std::string ReadOperand(const nlohmann::json& saved, const std::function<IUnknown*(int)>& elementById,
                        HeldOperand* operand) {
  // Checking presence and type first turns a damaged entry into a reason string: the JSON
  // library's get throws on a wrong type, and its const operator[] must not be given a missing
  // key. A number written as 1.0 is refused too, as it is stored as floating point.
  if (!saved.is_object() || !saved.contains("element") || !saved["element"].is_number_integer() ||
      !saved.contains("keyPoint") || !saved["keyPoint"].is_number_integer()) {
    return "needs the 'element' id of an element in the file and a 'keyPoint' from -1";
  }
  const std::int64_t id = saved["element"].get<std::int64_t>();
  const std::int64_t keyPoint = saved["keyPoint"].get<std::int64_t>();
  // The range is tested on the 64-bit value before it narrows to int. Otherwise an id of
  // 4294967297 would wrap to 1 and quietly name a different element.
  IUnknown* element = id >= 1 && id <= 0x7FFFFFFF ? elementById(static_cast<int>(id)) : nullptr;
  if (element == nullptr) return "its 'element' " + std::to_string(id) + " is not in the file";
  const std::size_t keyPoints = ElementOf(element)->KeyPoints().size();
  // An element with three key points takes -1 to 2, and one with none takes only -1. The size is
  // cast to signed because comparing -1 with an unsigned size would turn it into a huge number.
  if (keyPoint < -1 || keyPoint >= static_cast<std::int64_t>(keyPoints)) {
    return "its 'keyPoint' must be from -1 to " + std::to_string(static_cast<std::int64_t>(keyPoints) - 1);
  }
  *operand = {ComPtr<IUnknown>::Share(element), static_cast<LONG>(keyPoint)};
  return {};
}

// The relationship an entry describes, or why not.
std::string ReadRelationship(const nlohmann::json& entry, const std::function<IUnknown*(int)>& elementById,
                             ComPtr<Relationship>* out) {
  const RelationshipKindInfo* kind =
      entry.is_object() && entry.contains("kind") && entry["kind"].is_string()
          ? FindRelationshipKindByName(entry["kind"].get<std::string>())
          : nullptr;
  if (kind == nullptr) return "unknown 'kind'";
  const auto operands = entry.find("operands");
  if (operands == entry.end() || !operands->is_array() || static_cast<int>(operands->size()) != kind->operands) {
    return "'operands' must list " + std::to_string(kind->operands) + " operands";
  }
  std::vector<HeldOperand> held(operands->size());
  for (std::size_t i = 0; i < held.size(); ++i) {
    if (std::string reason = ReadOperand((*operands)[i], elementById, &held[i]); !reason.empty()) {
      return "operand " + std::to_string(i + 1) + ": " + reason;
    }
  }
  std::vector<double> values;
  // SaveRelationships leaves the list out when there are no values, so a missing list reads as an
  // empty one. A kind that needs values then fails the count check below.
  if (const auto saved = entry.find("values"); saved != entry.end()) {
    if (!saved->is_array()) return "'values' must be a list of numbers";
    for (const nlohmann::json& value : *saved) {
      // The order matters: get would throw on a string, so the type is tested before the value.
      // NaN and infinity are refused here, before they can reach a relationship.
      if (!value.is_number() || !std::isfinite(value.get<double>())) return "'values' must be a list of numbers";
      values.push_back(value.get<double>());
    }
  }
  // SetValues takes a list of any length, so the count has to be matched to the kind here.
  if (static_cast<int>(values.size()) != kind->values) {
    return "a " + std::string(kind->name) + " relationship has " + std::to_string(kind->values) + " values";
  }
  ComPtr<Relationship> relationship = Relationship::Create(*kind);
  // The kind's own rules for each slot are applied here; a horizontal on a circle, for example, is
  // refused. ReadOperand has already turned away missing elements, so a relationship that passes
  // has no open slots.
  if (!relationship->SetOperands(std::move(held))) return "its operands do not fit a " + std::string(kind->name);
  relationship->SetValues(std::move(values));
  *out = std::move(relationship);
  return {};
}

}  // namespace

void SaveRelationships(const Document& document, nlohmann::json& file) {
  nlohmann::json saved = nlohmann::json::array();
  for (const Relationship* relationship : RelationshipsIn(document)) {
    nlohmann::json operands = nlohmann::json::array();
    for (const HeldOperand& operand : relationship->operands()) {
      operands.push_back({{"element", ElementOf(operand.element.Get())->id()}, {"keyPoint", operand.keyPoint}});
    }
    // The kind is stored by its name in the kinds table, which ReadRelationship looks up again.
    // Renaming a row there makes files saved under the old name fail with "unknown 'kind'".
    nlohmann::json entry = {{"kind", relationship->kind().name}, {"operands", std::move(operands)}};
    if (!relationship->values().empty()) entry["values"] = relationship->values();
    saved.push_back(std::move(entry));
  }
  if (!saved.empty()) file["relations"] = std::move(saved);
}

// Stops at the first damaged entry. The entries read before it are already in the caller's vector,
// so on false the caller must drop them and not pass them to RestoreRelationships.
bool ReadRelationships(const nlohmann::json& file, const std::function<IUnknown*(int)>& elementById,
                       std::vector<ComPtr<Relationship>>* relationships, std::string* error) {
  const auto saved = file.find("relations");
  if (saved == file.end()) return true;
  if (!saved->is_array() || saved->size() > kMaxRelationships) {
    *error = "'relations' must be a list of at most 10000000 relationships";
    return false;
  }
  for (std::size_t i = 0; i < saved->size(); ++i) {
    ComPtr<Relationship> relationship;
    if (std::string reason = ReadRelationship((*saved)[i], elementById, &relationship); !reason.empty()) {
      *error = "relationship " + std::to_string(i + 1) + ": " + reason;
      return false;
    }
    relationships->push_back(std::move(relationship));
  }
  return true;
}

// Each relationship is filed in the document, entered with the association engine and attached to
// the recompute. DeleteRelation later has to undo both of the first two.
void RestoreRelationships(Document& document, const std::vector<ComPtr<Relationship>>& relationships) {
  for (const ComPtr<Relationship>& relationship : relationships) {
    document.AddObject(relationship->Unknown(), nullptr, nullptr, nullptr);
    AddAssocObject(relationship->Unknown());
    AttachRecompute(*relationship.Get());
  }
}

}  // namespace host
