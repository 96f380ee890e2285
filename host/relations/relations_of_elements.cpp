// Sorting a document's relationships and dimensions by how they touch a set
// of elements. Members (a rectangle's sides) count as their filed holder, so
// a relationship on a side goes with its rectangle.
#include "host/relations/relations_of_elements.h"

#include <cstdlib>
#include <set>
#include <vector>

#include "host/dimensions/dimension_element.h"
#include "host/dimensions/dimension_recompute.h"
#include "host/relations/document_relationships.h"
#include "host/zassoc/objects.h"
#include "host/zengine/document.h"
#include "host/zengine/iz_select_set.h"
#include "platform/com/enum_unknown.h"

namespace host {
namespace {

// Kinds without a case, such as parallel or concentric, come out as kRelationsListOther, so a new
// kind is still listed without a change here.
LONG ListKindOf(RelationshipKind kind) {
  switch (kind) {
    case RelationshipKind::kHorizontal: return kRelationsListHorizontal;
    case RelationshipKind::kVertical: return kRelationsListVertical;
    case RelationshipKind::kHorizontalKeyPoints: return kRelationsListLevelKeyPoints;
    case RelationshipKind::kVerticalKeyPoints: return kRelationsListPlumbKeyPoints;
    case RelationshipKind::kLength: return kRelationsListLength;
    case RelationshipKind::kRadius: return kRelationsListRadius;
    case RelationshipKind::kDistance: return kRelationsListDistance;
    case RelationshipKind::kFix: return kRelationsListFix;
    default: return kRelationsListOther;
  }
}

// There is no default, which lets a compiler warn when a new dimension kind has no case; the
// return after the switch covers a value outside the enum. Several kinds share a code: radius,
// diameter and second radius all give 11.
LONG ListKindOf(DimensionKind kind) {
  switch (kind) {
    case DimensionKind::kLength:
    case DimensionKind::kArcLength: return kRelationsListLength;
    case DimensionKind::kRadius:
    case DimensionKind::kDiameter:
    case DimensionKind::kSecondRadius: return kRelationsListRadius;
    case DimensionKind::kLineAngle: return kRelationsListAngle;
    case DimensionKind::kArcSweep: return kRelationsListSweep;
    case DimensionKind::kDistance: return kRelationsListDistance;
    case DimensionKind::kAngleBetween:
    case DimensionKind::kThreeElementAngle: return kRelationsListAngleBetween;
  }
  return kRelationsListOther;
}

// A select set is asked for its enumerator, and anything else must be an enumerator itself. An
// empty result means neither worked, which GetRelationsOfElements reports as E_INVALIDARG.
ComPtr<IEnumUnknown> EnumeratorOf(IUnknown* elements) {
  if (auto selectSet = QueryPtr<IZSelectSet>(elements)) {
    ComPtr<IUnknown> enumerator;
    if (FAILED(selectSet->Enumerate(enumerator.Out()))) return {};
    return QueryPtr<IEnumUnknown>(enumerator.Get());
  }
  return QueryPtr<IEnumUnknown>(elements);
}

// The entries of inside and kinds run in parallel, so both must grow together; outside carries no
// codes.
struct Listing {
  std::vector<ComPtr<IUnknown>> inside;
  std::vector<LONG> kinds;
  std::vector<ComPtr<IUnknown>> outside;

  // Whether none, some or all of the operands lie in the set.
  void Sort(IUnknown* object, const std::vector<IUnknown*>& operands, const std::set<IUnknown*>& set, LONG kind) {
    // Counts operands, not distinct elements. With two operands, one in the set gives in = 1 and
    // the object goes outside, and both give 2 and it goes inside. Two sides of one selected
    // rectangle also give 2, since each counts as the rectangle.
    std::size_t in = 0;
    for (IUnknown* operand : operands) {
      ElementBase* holder = FiledHolderOf(operand);
      if (holder != nullptr && set.contains(holder->Identity())) ++in;
    }
    // This must come before the comparison with the size: an object without operands would
    // otherwise match as 0 of 0 and be listed as inside.
    if (in == 0) return;
    if (in == operands.size()) {
      inside.push_back(ComPtr<IUnknown>::Share(object));
      kinds.push_back(kind);
    } else {
      outside.push_back(ComPtr<IUnknown>::Share(object));
    }
  }
};

// Counted objects in a malloc'ed array; null for none.
template <class T>
T* HandOut(const std::vector<T>& values) {
  // Null stands both for an empty list and for a failed allocation, so the caller has to compare
  // it with the size of the list to tell them apart.
  if (values.empty()) return nullptr;
  auto* array = static_cast<T*>(std::malloc(values.size() * sizeof(T)));
  if (array == nullptr) return nullptr;
  for (std::size_t i = 0; i < values.size(); ++i) array[i] = values[i];
  return array;
}

IUnknown** HandOut(const std::vector<ComPtr<IUnknown>>& objects) {
  std::vector<IUnknown*> raw;
  for (const ComPtr<IUnknown>& object : objects) raw.push_back(object.Get());
  IUnknown** array = HandOut(raw);
  if (array != nullptr) {
    // References are added only once the array exists, so a failed allocation leaves nothing to
    // undo. These belong to whoever receives the array; those held by the vector go away with it.
    for (IUnknown* object : raw) object->AddRef();
  }
  return array;
}

}  // namespace
}  // namespace host

HRESULT GetRelationsOfElements(IUnknown* elements, IUnknown*** inside, LONG** kinds, LONG* insideCount,
                               IUnknown*** outside, LONG* outsideCount) {
  using namespace host;
  if (inside == nullptr || kinds == nullptr || insideCount == nullptr || outside == nullptr || outsideCount == nullptr) {
    return E_POINTER;
  }
  *inside = *outside = nullptr;
  *kinds = nullptr;
  *insideCount = *outsideCount = 0;
  const ComPtr<IEnumUnknown> enumerator = EnumeratorOf(elements);
  if (!enumerator) return E_INVALIDARG;
  std::set<IUnknown*> set;
  std::vector<ComPtr<IUnknown>> kept;
  Document* document = nullptr;
  IUnknown* next = nullptr;
  while (enumerator->Next(1, &next, nullptr) == S_OK) {
    // COM gives an object one IUnknown pointer as its identity, so pointers reached through
    // different interfaces compare equal in the set. Next hands over a counted reference, which is
    // released once the identity is held.
    ComPtr<IUnknown> identity = IdentityOf(next);
    next->Release();
    // The first element found with a document decides which document is searched; relationships
    // filed in another one are not looked at.
    if (const ElementBase* element = ElementOf(identity.Get()); element != nullptr && document == nullptr) {
      document = element->document();
    }
    set.insert(identity.Get());
    // The set stores bare pointers, and these references keep them valid until the sorting is
    // done.
    kept.push_back(std::move(identity));
  }
  // An empty set, or one whose elements are not filed, succeeds with both lists empty.
  if (document == nullptr) return S_OK;

  Listing listing;
  for (Relationship* relationship : RelationshipsIn(*document)) {
    std::vector<IUnknown*> operands;
    for (const HeldOperand& operand : relationship->operands()) operands.push_back(operand.element.Get());
    listing.Sort(relationship->Unknown(), operands, set, ListKindOf(relationship->kind().kind));
  }
  for (const ComPtr<IUnknown>& filed : document->filed()) {
    const auto* dimension = dynamic_cast<const DimensionElement*>(ElementOf(filed.Get()));
    // A dimension that is itself in the set is one of the elements asked about, so it is not
    // listed again as something that ties them.
    if (dimension == nullptr || set.contains(filed.Get())) continue;
    listing.Sort(filed.Get(), dimension->measuredElements(), set, ListKindOf(dimension->measurement().kind));
  }
  *inside = HandOut(listing.inside);
  *kinds = HandOut(listing.kinds);
  *outside = HandOut(listing.outside);
  // A null array counts as a failure only when its list has entries. The lists are handed out
  // together or not at all.
  const bool failed = (!listing.inside.empty() && (*inside == nullptr || *kinds == nullptr)) ||
                      (!listing.outside.empty() && *outside == nullptr);
  if (failed) {
    // Each array that was made holds a reference per entry, which must be released before the
    // memory is freed. The counts are still zero from the start, so the caller sees empty lists.
    for (LONG i = 0; *inside != nullptr && i < static_cast<LONG>(listing.inside.size()); ++i) (*inside)[i]->Release();
    for (LONG i = 0; *outside != nullptr && i < static_cast<LONG>(listing.outside.size()); ++i) (*outside)[i]->Release();
    std::free(*inside);
    std::free(*kinds);
    std::free(*outside);
    *inside = *outside = nullptr;
    *kinds = nullptr;
    return E_OUTOFMEMORY;
  }
  *insideCount = static_cast<LONG>(listing.inside.size());
  *outsideCount = static_cast<LONG>(listing.outside.size());
  return S_OK;
}

// A relationship keeps no pointer to its document, so the document is found through the elements
// its operands lie on; a dimension is an element and knows its own. The caller should hold a
// reference, as the pointer is used again after the document lets go of it.
HRESULT DeleteRelation(IUnknown* relation) {
  using namespace host;
  if (relation == nullptr) return E_POINTER;
  Document* document = nullptr;
  if (const Relationship* relationship = RelationshipOf(relation)) {
    for (const HeldOperand& operand : relationship->operands()) {
      if (const ElementBase* holder = FiledHolderOf(operand.element.Get())) document = holder->document();
    }
  } else if (const ElementBase* element = ElementOf(relation)) {
    document = element->document();
  }
  HRESULT result = document != nullptr ? document->RemoveElement(relation) : S_FALSE;
  // This runs even when no document was found, and its failure takes precedence over the
  // document's result.
  const HRESULT removed = RemoveAssocObject(relation);
  if (FAILED(removed)) return removed;
  return result;
}

HRESULT SolveRelationsOfElement(IUnknown* element) {
  using namespace host;
  const ComPtr<IUnknown> identity = IdentityOf(element);
  const ElementBase* filed = FiledHolderOf(identity.Get());
  if (filed == nullptr) return E_INVALIDARG;
  if (filed->document() == nullptr) return S_FALSE;
  // The matches are collected first because deleting them changes the document's relationships
  // during the walk. The shared references keep each one alive through its deletion.
  std::vector<ComPtr<IUnknown>> holding;
  for (Relationship* relationship : RelationshipsIn(*filed->document())) {
    for (const HeldOperand& operand : relationship->operands()) {
      // The second test compares filed holders. Given one side of a rectangle, it also matches
      // relationships on the other sides, because all of them have the rectangle as holder.
      if (operand.element.Get() == identity.Get() || FiledHolderOf(operand.element.Get()) == filed) {
        holding.push_back(ComPtr<IUnknown>::Share(relationship->Unknown()));
        // Without this, a relationship on two sides of the same rectangle would be collected and
        // deleted twice.
        break;
      }
    }
  }
  for (const ComPtr<IUnknown>& relationship : holding) {
    const HRESULT result = DeleteRelation(relationship.Get());
    // The first failure ends the work, and relationships deleted before it stay deleted. S_FALSE
    // from DeleteRelation is not a failure and does not stop the loop.
    if (FAILED(result)) return result;
  }
  return holding.empty() ? S_FALSE : S_OK;
}
