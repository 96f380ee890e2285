// The installed table of element kinds and the lookup by saved name.
#include "host/elements/element_kinds.h"

namespace host {
namespace {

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

}  // namespace host
