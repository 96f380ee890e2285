// The relationships in the document file: a "relations" list of each one's
// kind, operands (element id and key point) and values, present only when
// the document has relationships, so a file without them reads as before.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/relations/relationship.h"

namespace host {

class Document;

void SaveRelationships(const Document& document, nlohmann::json& file);

// Reads the file's relationships onto the elements loaded with it, without
// touching any document; false with the reason when one of them is damaged.
bool ReadRelationships(const nlohmann::json& file, const std::function<IUnknown*(int)>& elementById,
                       std::vector<ComPtr<Relationship>>* relationships, std::string* error);

// Files the relationships read, after their elements.
void RestoreRelationships(Document& document, const std::vector<ComPtr<Relationship>>& relationships);

}  // namespace host
