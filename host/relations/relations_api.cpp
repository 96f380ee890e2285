// The creation operations: one path for every kind, from operands to a
// relationship that is filed only after the geometry was solved with it.
#include "host/relations/relations_api.h"

#include <algorithm>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "host/basekit/failure_injection.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relationship_recompute.h"
#include "host/solve/element_geometry.h"
#include "host/zassoc/objects.h"
#include "host/zengine/app_object.h"
#include "host/zengine/document.h"
#include "host/zengine/filed_object.h"

namespace host {
namespace {

// Puts the relationship into the document without solving, which is why both SolveAndFile and
// RefileRelation can end here: the first has solved already, the second must not. The object
// enters the document first, then the associative objects, and only then gets its recompute
// attached. The out pointer is written only when all three steps went through.
HRESULT File(Document& document, const ComPtr<Relationship>& relationship, IUnknown** out) {
  document.AddObject(relationship->Unknown(), nullptr, nullptr, nullptr);
  AddAssocObject(relationship->Unknown());
  if (const HRESULT attached = AttachRecompute(*relationship.Get()); FAILED(attached)) return attached;
  // The copied ComPtr takes a reference of its own and Detach gives it up without releasing it, so
  // the caller owns one count and must release it. With a null out no such count is taken.
  if (out != nullptr) *out = ComPtr<Relationship>(relationship).Detach()->Unknown();
  return S_OK;
}

// Files the relationship once the document's geometry was solved with it.
HRESULT SolveAndFile(Document& document, const ComPtr<Relationship>& relationship, IUnknown** out) {
  // The solve comes before the filing, so a relationship that contradicts those in place returns
  // here without having entered the document, and nothing has to be taken out again.
  if (!SolveWith(document, *relationship.Get()).solved) return RELATIONS_E_CANNOT_ADD;
  return File(document, relationship, out);
}

// `call` names the operation for failure injection.
HRESULT Create(std::string_view call, RelationshipKind kind, std::vector<HeldOperand> operands,
               std::vector<double> values, IUnknown* group, IUnknown** out) {
  // Cleared ahead of every return below, so a caller that passes a pointer reads null after any
  // failure in here, an injected one included.
  if (out != nullptr) *out = nullptr;
  // Asked before any argument is looked at or any geometry is solved, so an injected failure
  // leaves the document untouched.
  if (const HRESULT injected = InjectedFailure(call); FAILED(injected)) return injected;
  Document* document = OpenDocumentIfIdentity(group);
  // A profile's own drawing, filed in the open document, keeps its relationships too.
  if (Document* drawing = DocumentIfIdentity(group); document == nullptr && drawing != nullptr &&
                                                     OpenDocument() != nullptr && OpenDocument()->IsFiled(group)) {
    // Reached only when the group is not the open document itself but another document's identity
    // that is filed in the open one. The solve and the filing then both happen in that drawing,
    // not in the open document around it.
    document = drawing;
  }
  if (document == nullptr) return E_INVALIDARG;
  // Operands are reduced to their COM identity because the rest of this code compares bare
  // pointers: FindKeyPointHolder, FindRelationConflict and CopyRelationsAmong would miss an
  // element stored under another of its interface pointers. A null element is refused before it is
  // asked for its identity.
  for (HeldOperand& operand : operands) {
    if (!operand.element) return E_INVALIDARG;
    operand.element = IdentityOf(operand.element.Get());
  }
  ComPtr<Relationship> relationship = Relationship::Create(RelationshipKindInfoOf(kind));
  // SetOperands is where a list that does not fit the kind is turned down, as E_INVALIDARG and not
  // as a conflict. The values get no such check here, so their ranges are tested by the functions
  // that take them, such as CreateLengthRelation.
  if (!relationship->SetOperands(std::move(operands))) return E_INVALIDARG;
  relationship->SetValues(std::move(values));
  return SolveAndFile(*document, relationship, out);
}

// Key point -1 stands for the element as a whole. IsKeyPointFixed relies on that same number to
// recognise a fix on the entire element.
HeldOperand Whole(IUnknown* element) { return {ComPtr<IUnknown>::Share(element), -1}; }
HeldOperand At(IUnknown* element, LONG keyPoint) { return {ComPtr<IUnknown>::Share(element), keyPoint}; }

}  // namespace
}  // namespace host

using host::At;
using host::Create;
using host::RelationshipKind;
using host::Whole;

// This and the creation functions after it differ only in kind, operands and values; Create does
// the work for them all. The string is the name under which failure injection finds the operation,
// so it has to follow a renaming of the function only together with whoever injects by that name.
HRESULT CreateTangentRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create("CreateTangentRelation", RelationshipKind::kTangent, {Whole(first), Whole(second)}, {}, group,
                relationship);
}
HRESULT CreatePerpendicularRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create("CreatePerpendicularRelation", RelationshipKind::kPerpendicular, {Whole(first), Whole(second)}, {},
                group, relationship);
}
HRESULT CreateParallelRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create("CreateParallelRelation", RelationshipKind::kParallel, {Whole(first), Whole(second)}, {}, group,
                relationship);
}
HRESULT CreateEqualRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create("CreateEqualRelation", RelationshipKind::kEqual, {Whole(first), Whole(second)}, {}, group,
                relationship);
}
// The kind made is kConcentric, so code that looks for these relationships by kind must ask for
// that one.
HRESULT CreateArcPairRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create("CreateArcPairRelation", RelationshipKind::kConcentric, {Whole(first), Whole(second)}, {}, group,
                relationship);
}
HRESULT CreateCollinearRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create("CreateCollinearRelation", RelationshipKind::kCollinear, {Whole(first), Whole(second)}, {}, group,
                relationship);
}
HRESULT CreateHorizontalRelation(IUnknown* line, IUnknown* group, IUnknown** relationship) {
  return Create("CreateHorizontalRelation", RelationshipKind::kHorizontal, {Whole(line)}, {}, group, relationship);
}
HRESULT CreateVerticalRelation(IUnknown* line, IUnknown* group, IUnknown** relationship) {
  return Create("CreateVerticalRelation", RelationshipKind::kVertical, {Whole(line)}, {}, group, relationship);
}
HRESULT CreateHorizontalKeyPointsRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                                          IUnknown* group, IUnknown** relationship) {
  return Create("CreateHorizontalKeyPointsRelation", RelationshipKind::kHorizontalKeyPoints,
                {At(first, firstKeyPoint), At(second, secondKeyPoint)}, {}, group, relationship);
}
HRESULT CreateVerticalKeyPointsRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                                        IUnknown* group, IUnknown** relationship) {
  return Create("CreateVerticalKeyPointsRelation", RelationshipKind::kVerticalKeyPoints,
                {At(first, firstKeyPoint), At(second, secondKeyPoint)}, {}, group, relationship);
}
// The key point goes through unchanged, so -1 gives the same operand that Whole would build.
HRESULT CreateFixRelation(IUnknown* element, LONG keyPoint, IUnknown* group, IUnknown** relationship) {
  return Create("CreateFixRelation", RelationshipKind::kFix, {At(element, keyPoint)}, {}, group, relationship);
}
// The key point has to be the first operand: FindJoiningRelationAt reads the joining position from
// operands().front(). Swapping the two would leave it with key point -1 of the other element.
HRESULT CreatePointOnRelation(IUnknown* keyPointElement, LONG keyPoint, IUnknown* element, IUnknown* group,
                              IUnknown** relationship) {
  return Create("CreatePointOnRelation", RelationshipKind::kPointOnElement,
                {At(keyPointElement, keyPoint), Whole(element)}, {}, group, relationship);
}
HRESULT CreateKeyPointOnRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                                 IUnknown* group, IUnknown** relationship) {
  return Create("CreateKeyPointOnRelation", RelationshipKind::kKeyPointConnection,
                {At(first, firstKeyPoint), At(second, secondKeyPoint)}, {}, group, relationship);
}
// The point comes first and the two elements it lies on follow. The result is a single kCrossing
// relationship, which FindJoiningRelationAt passes over, since it accepts only connections and
// point-on-element relationships.
HRESULT CreatePointOnRelationAt(IUnknown* keyPointElement, LONG keyPoint, IUnknown* first, IUnknown* second,
                                IUnknown* group, IUnknown** relationship) {
  return Create("CreatePointOnRelationAt", RelationshipKind::kCrossing,
                {At(keyPointElement, keyPoint), Whole(first), Whole(second)}, {}, group, relationship);
}
// The axis is the first operand, ahead of the mirrored pair, although the other creations of two
// elements start with the pair itself.
HRESULT CreateSymmetricRelation(IUnknown* axis, IUnknown* first, IUnknown* second, IUnknown* group,
                                IUnknown** relationship) {
  return Create("CreateSymmetricRelation", RelationshipKind::kSymmetric, {Whole(axis), Whole(first), Whole(second)}, {},
                group, relationship);
}
HRESULT CreateLengthRelation(IUnknown* line, double length, IUnknown* group, IUnknown** relationship) {
  // Written as a negated comparison so that NaN is refused along with zero and negative lengths:
  // NaN <= 0.0 is false and would let it through, while !(NaN > 0.0) is true.
  if (!(length > 0.0)) return E_INVALIDARG;
  return Create("CreateLengthRelation", RelationshipKind::kLength, {Whole(line)}, {length}, group, relationship);
}
HRESULT CreateRadiusRelation(IUnknown* circle, double radius, IUnknown* group, IUnknown** relationship) {
  if (!(radius > 0.0)) return E_INVALIDARG;
  return Create("CreateRadiusRelation", RelationshipKind::kRadius, {Whole(circle)}, {radius}, group, relationship);
}
HRESULT CreateDistanceRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                               double distance, IUnknown* group, IUnknown** relationship) {
  // Zero is allowed here, unlike for a length or a radius, since two key points may coincide.
  // Negative distances and NaN are refused.
  if (!(distance >= 0.0)) return E_INVALIDARG;
  return Create("CreateDistanceRelation", RelationshipKind::kDistance,
                {At(first, firstKeyPoint), At(second, secondKeyPoint)}, {distance}, group, relationship);
}

HRESULT RefileRelation(IUnknown* relationship, IUnknown* group) {
  host::Document* document = host::OpenDocumentIfIdentity(group);
  host::Relationship* taken = host::RelationshipOf(relationship);
  if (document == nullptr || taken == nullptr || !taken->IsComplete()) return E_INVALIDARG;
  // Keeps the same relationship from being filed twice. S_FALSE passes a FAILED test as success,
  // so a caller that needs to know whether anything was filed must compare for it.
  if (document->IsFiled(taken->Unknown())) return S_FALSE;
  return host::File(*document, host::ComPtr<host::Relationship>::Share(taken), nullptr);
}

namespace {

// Whether a relationship of the element's document that `holds` accepts
// holds one of the listed key points of the element.
template <class Holds>
HRESULT FindKeyPointHolder(IUnknown* element, LONG count, const LONG* keyPoints, LONG* found, Holds holds) {
  // A null list is accepted when count is zero or less, as it is never read then. IsKeyPointFixed
  // can still answer 1 for an empty list, because a fix on the whole element needs no listed key
  // point.
  if (found == nullptr || (count > 0 && keyPoints == nullptr)) return E_POINTER;
  *found = 0;
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  // An element is its own filing: asked for so, without the filing query.
  const host::ElementBase* asElement = host::ElementOf(identity.Get());
  const host::DocumentFiling* filing = asElement != nullptr ? asElement : host::FilingOf(identity.Get());
  // An object without any filing is a wrong argument, whereas one that has a filing but no
  // document is merely unfiled and gets S_OK with 0 below.
  if (filing == nullptr) return E_INVALIDARG;
  // Most elements of a drawing are held by no relationship: no list is made for them.
  if (filing->document() == nullptr || !host::AnyRelationshipNames(*filing->document(), identity.Get())) return S_OK;
  // A negative count becomes an empty span; cast directly to size_t, -1 would turn into the
  // largest possible length.
  const std::span<const LONG> asked(keyPoints, static_cast<std::size_t>(count > 0 ? count : 0));
  for (const host::Relationship* relationship : host::RelationshipsHolding(*filing->document(), identity.Get())) {
    for (const host::HeldOperand& operand : relationship->operands()) {
      // Each operand is tested by itself because one relationship may name the element more than
      // once with different key points, as a distance between both ends of one line does.
      if (operand.element.Get() == identity.Get() && holds(*relationship, operand.keyPoint, asked)) {
        *found = 1;
        return S_OK;
      }
    }
  }
  return S_OK;
}

bool Listed(std::span<const LONG> asked, LONG keyPoint) { return std::ranges::find(asked, keyPoint) != asked.end(); }

}  // namespace

// Only operands naming a listed key point count. A horizontal relationship on a whole line holds
// key point -1, so asking for key points 0 and 1 does not find it.
HRESULT IsKeyPointConstrained(IUnknown* element, LONG count, const LONG* keyPoints, LONG* constrained) {
  return FindKeyPointHolder(element, count, keyPoints, constrained,
                            [](const host::Relationship&, LONG keyPoint, std::span<const LONG> asked) {
                              return Listed(asked, keyPoint);
                            });
}

HRESULT IsKeyPointFixed(IUnknown* element, LONG count, const LONG* keyPoints, LONG* fixed) {
  return FindKeyPointHolder(element, count, keyPoints, fixed,
                            [](const host::Relationship& relationship, LONG keyPoint, std::span<const LONG> asked) {
                              // A whole-element fix answers for whatever key points were asked, so
                              // -1 is accepted without looking at the list; a fix on one key point
                              // must be listed.
                              return relationship.kind().kind == host::RelationshipKind::kFix &&
                                     (keyPoint == -1 || Listed(asked, keyPoint));
                            });
}

// The count belongs to the class and not to one document, so true says only that asking
// IsKeyPointFixed may be worthwhile.
bool AnyFixRelationshipExists() { return host::Relationship::fixCount() != 0; }

HRESULT FindJoiningRelationAt(IUnknown* group, const Point2d* point, double tolerance, IUnknown** relationship) {
  if (relationship == nullptr || point == nullptr) return E_POINTER;
  *relationship = nullptr;
  host::Document* document = host::OpenDocumentIfIdentity(group);
  if (document == nullptr) return E_INVALIDARG;
  double nearest = tolerance;
  host::Relationship* found = nullptr;
  for (host::Relationship* each : host::RelationshipsIn(*document)) {
    const host::RelationshipKind kind = each->kind().kind;
    if (kind != host::RelationshipKind::kKeyPointConnection && kind != host::RelationshipKind::kPointOnElement)
      continue;
    // Both kinds join where their first operand's key point sits.
    const host::HeldOperand& joined = each->operands().front();
    const host::ElementBase* element = host::ElementOf(joined.element.Get());
    const std::optional<Point2d> at =
        element != nullptr ? host::KeyPointPosition(*element, joined.keyPoint) : std::optional<Point2d>();
    // The limit shrinks to each hit, so later candidates must be at least as near. With tolerance
    // 5 and distances 4, 6, 2 and 2, the 4 is taken, the 6 is refused, and the second 2 replaces
    // the first: on a tie the later one wins.
    if (at && GetDistancePoint2d(*at, *point) <= nearest) {
      nearest = GetDistancePoint2d(*at, *point);
      found = each;
    }
  }
  // S_FALSE is a success code, so callers must look at the pointer or compare the result, not just
  // test FAILED.
  if (found == nullptr) return S_FALSE;
  *relationship = host::ComPtr<host::Relationship>::Share(found).Detach()->Unknown();
  return S_OK;
}

HRESULT FindRelationConflict(IUnknown* element, IUnknown* group, IUnknown** conflict) {
  if (conflict == nullptr) return E_POINTER;
  *conflict = nullptr;
  host::Document* document = host::OpenDocumentIfIdentity(group);
  if (document == nullptr || element == nullptr) return E_INVALIDARG;
  const host::ComPtr<IUnknown> identity = host::IdentityOf(element);
  std::vector<host::Relationship*> filed = host::RelationshipsIn(*document);
  // The newest first: it is the one a person most likely means to replace.
  for (auto it = filed.rbegin(); it != filed.rend(); ++it) {
    // Starts at 1 so that a relationship which leaves the value unwritten is taken as valid and
    // not reported as the conflict.
    LONG valid = 1;
    (*it)->IsStillValid(&valid);
    for (const host::HeldOperand& operand : (*it)->operands()) {
      if (operand.element.Get() == identity.Get() && valid == 0) {
        *conflict = host::ComPtr<host::Relationship>::Share(*it).Detach()->Unknown();
        return S_OK;
      }
    }
  }
  return RELATIONS_E_CANNOT_ADD;
}

HRESULT CopyRelationsAmong(IUnknown* const* originals, IUnknown* const* copies, LONG count, IUnknown* group) {
  host::Document* document = host::OpenDocumentIfIdentity(group);
  if (document == nullptr || count < 0 || (count > 0 && (originals == nullptr || copies == nullptr))) {
    return E_INVALIDARG;
  }
  std::map<IUnknown*, host::ComPtr<IUnknown>> copyOf;
  for (LONG i = 0; i < count; ++i) {
    if (originals[i] == nullptr || copies[i] == nullptr) return E_INVALIDARG;
    // Keyed by identity to match what Create stored in the operands. If an original is listed
    // twice, its last copy is the one used.
    copyOf[host::IdentityOf(originals[i]).Get()] = host::IdentityOf(copies[i]);
  }
  for (const host::Relationship* relationship : host::RelationshipsIn(*document)) {
    // A fix holds its own element where it stands, not a copy of it.
    if (relationship->kind().kind == RelationshipKind::kFix) continue;
    std::vector<host::HeldOperand> mapped;
    for (const host::HeldOperand& operand : relationship->operands()) {
      const auto found = copyOf.find(operand.element.Get());
      // Stopping at the first operand outside the originals leaves the mapped list short, and the
      // size comparison below then skips the relationship. A symmetry whose axis was not copied
      // maps 0 of its 3 operands and is not carried over.
      if (found == copyOf.end()) break;
      mapped.push_back({found->second, operand.keyPoint});
    }
    if (mapped.size() != relationship->operands().size()) continue;
    const HRESULT made = Create("CopyRelationsAmong", relationship->kind().kind, std::move(mapped), relationship->values(), group, nullptr);
    // A copy that cannot be met is dropped and the loop goes on; any other failure ends it, and
    // the relationships made up to then stay filed. Each one is solved and filed in turn, so those
    // already copied take part in whether a later one can be met.
    if (FAILED(made) && made != RELATIONS_E_CANNOT_ADD) return made;
  }
  return S_OK;
}
