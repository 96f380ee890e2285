// The root group's named members in the document file (the axis of
// symmetry among them), each saved as the name and the id of the element it
// names. Members that are no elements of the document are not saved.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "host/comkit/com_object.h"

namespace host {

class Document;

using NamedMember = std::pair<std::u16string, ComPtr<IUnknown>>;

void SaveNamedMembers(const Document& document, nlohmann::json& file);
// The members of the file, checked; elementById answers null for an id no
// element of the file has.
bool ReadNamedMembers(const nlohmann::json& file, const std::function<IUnknown*(int)>& elementById,
                      std::vector<NamedMember>* members, std::string* error);
void RestoreNamedMembers(Document& document, const std::vector<NamedMember>& members);

}  // namespace host
