// The table of element kinds the host makes: each kind's name in saved
// documents, its class identifier and how to make a new one. The host serves
// these classes itself, so components create elements by class identifier.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "host/comkit/com_object.h"

namespace host {

struct ElementKind {
  const char* name;
  CLSID clsid;
  ComPtr<IUnknown> (*create)();
};

std::span<const ElementKind> ElementKinds();
const ElementKind* FindElementKind(std::string_view name);

// Registers the class objects of every kind and of the host objects made
// by class identifier (the object copier), and the kinds' recompute
// routines; answers the cookies for revoking.
std::vector<DWORD> ServeElementClasses();
void RevokeElementClasses(const std::vector<DWORD>& cookies);

}  // namespace host
