// Remeasuring a dimension when what it measures changes, and the relation
// that has the association engine do it.
#include "host/dimensions/dimension_recompute.h"

#include <typeinfo>
#include <vector>

#include "host/dimensions/dimension_driving.h"
#include "host/dimensions/dimension_element.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/relation.h"
#include "host/zassoc/routines.h"
#include "host/zengine/document.h"
#include "platform/trace.h"

namespace host {

HRESULT RecomputeDimension2d(const AssocRelationArguments& arguments) {
  if (arguments.outputs.empty()) return E_INVALIDARG;
  auto* dimension = dynamic_cast<DimensionElement*>(ElementOf(arguments.outputs[0].object));
  if (dimension == nullptr) return E_NOINTERFACE;
  // A driving one first brings its elements back to its value, once a pass
  // for the group it is in, unless the group cannot be met.
  HoldDrivingDimension(*dimension);
  if (dimension->Remeasure() == S_FALSE) {
    platform::Trace("assoc", "dimension " + std::to_string(dimension->id()) + " kept as it was: its elements no longer give a " +
                                 std::string(DimensionKindName(dimension->measurement().kind)));
  }
  return S_OK;
}

void RegisterDimensionRecompute() { RegisterRecomputeRoutine(kDimensionRecomputeRoutine, &RecomputeDimension2d); }

ElementBase* FiledHolderOf(IUnknown* element) {
  // Far deeper than any group nesting; ends a chain that loops.
  constexpr int kMaxOwnerDepth = 64;
  ElementBase* held = ElementOf(element);
  for (int depth = 0; held != nullptr && depth < kMaxOwnerDepth; ++depth) {
    if (held->document() != nullptr) return held;
    held = ElementOf(held->owner());
  }
  return nullptr;
}

HRESULT RelateDimension(IUnknown* dimension) {
  auto* element = dynamic_cast<DimensionElement*>(ElementOf(dimension));
  if (element == nullptr) return E_INVALIDARG;
  std::vector<AssocInputRecord> inputs;
  for (IUnknown* measured : element->measuredElements()) {
    ElementBase* holder = FiledHolderOf(measured);
    if (holder == nullptr) return E_INVALIDARG;
    inputs.push_back({holder->Identity(), IID_IUnknown, 0});
  }
  if (const HRESULT added = AddAssocObject(dimension); FAILED(added)) return added;
  return CreateAssocRelation(nullptr, 0, dimension, &IZDimension::iid, kDimensionRecomputeRoutine, "%>r%#<r%n",
                             dimension, &IZDimension::iid, static_cast<int>(inputs.size()), inputs.data(), 0);
}

void RelateLoadedDimensions(Document& document, std::span<ElementBase* const> loaded) {
  for (ElementBase* element : loaded) {
    // The kind is final: comparing types is a dynamic_cast without its walk
    // up a deep hierarchy, once for each element of a large document.
    if (typeid(*element) != typeid(DimensionElement)) continue;
    auto* dimension = static_cast<DimensionElement*>(element);
    if (!dimension->measuredElements().empty()) continue;
    if (!dimension->TakeBackElements(document) || FAILED(RelateDimension(dimension->Identity()))) {
      platform::Trace("assoc", "dimension " + std::to_string(dimension->id()) + " loaded without its elements");
    }
  }
}

}  // namespace host
