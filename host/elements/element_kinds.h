// The element kinds the host makes, as the elements reach them: each kind's
// name in saved documents, its class identifier and how to make a new one.
// The application installs the table, since some kinds live above elements.
#pragma once

#include <span>
#include <string_view>

#include "host/comkit/com_object.h"

namespace host {

class ElementBase;

struct ElementKind {
  const char* name;
  CLSID clsid;
  ComPtr<IUnknown> (*create)();
};

// The table stays the caller's and must outlive its use; an empty span uninstalls it.
void InstallElementKinds(std::span<const ElementKind> kinds);
std::span<const ElementKind> ElementKinds();
const ElementKind* FindElementKind(std::string_view name);
// A new element, filed nowhere, of the source's kind with its geometry and
// style: E_INVALIDARG for a kind the table cannot make, E_FAIL when the
// kind does not read its own geometry back.
HRESULT MakeLikeSource(const ElementBase& source, ComPtr<IUnknown>* made);

}  // namespace host
