// The class factory of a creatable class, registered under the class's entry
// in the class catalogue, so its identifiers have one source.
#pragma once

#include <string_view>

#include "catalogue/class_ids.h"
#include "platform/mfc/ole_factory.h"

namespace catalogue {

// The programmatic identifier of a catalogued class; empty for an unknown one.
constexpr const char* ProgIdOf(const CLSID& clsid) {
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.clsid == clsid) return entry.progId;
  }
  return "";
}

}  // namespace catalogue

// Defined at namespace scope in the class's source file, so the factory is
// constructed while the library loads:
//   const CatalogueFactory factory{catalogue::CLSID_SheetViewMenuToggle, RUNTIME_CLASS(SheetViewMenuToggle)};
class CatalogueFactory : public COleObjectFactory {
 public:
  CatalogueFactory(const CLSID& clsid, const CRuntimeClass* runtimeClass)
      : COleObjectFactory(clsid, runtimeClass, FALSE, catalogue::ProgIdOf(clsid)) {}
};
