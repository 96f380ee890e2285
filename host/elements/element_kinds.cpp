// The installed table of element kinds and the lookup by saved name.
#include "host/elements/element_kinds.h"

#include <string>

#include "host/elements/element_base.h"

namespace host {
namespace {

// Holds a view of the installed kind table, through which elements are found by name and copied;
// the entries themselves stay with the caller.
std::span<const ElementKind> g_kinds;

}  // namespace

void InstallElementKinds(std::span<const ElementKind> kinds) { g_kinds = kinds; }

std::span<const ElementKind> ElementKinds() { return g_kinds; }

const ElementKind* FindElementKind(std::string_view name) {
  for (const ElementKind& kind : g_kinds) {
    if (name == kind.name) return &kind;
  }
  return nullptr;
}

// Copies by way of the saved form: the new element loads what the source saves. The result is
// handed over only at the end, so on failure the caller's pointer is untouched.
HRESULT MakeLikeSource(const ElementBase& source, ComPtr<IUnknown>* made) {
  const ElementKind* kind = FindElementKind(source.KindName());
  if (kind == nullptr) return E_INVALIDARG;
  ComPtr<IUnknown> copy = kind->create();
  ElementBase* element = ElementOf(copy.Get());
  std::string reason;
  // The null test comes first because the kind's create function may yield nothing usable.
  if (element == nullptr || !element->LoadGeometry(source.SaveGeometry(), &reason)) return E_FAIL;
  element->style() = source.style();
  *made = std::move(copy);
  return S_OK;
}

}  // namespace host
