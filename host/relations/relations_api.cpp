// The creation operations: one path for every kind, from operands to a
// relationship that is filed only after the geometry was solved with it.
#include "host/relations/relations_api.h"

#include <map>
#include <vector>

#include "host/relations/document_relationships.h"
#include "host/relations/relationship_recompute.h"
#include "host/zassoc/objects.h"
#include "host/zengine/app_object.h"
#include "host/zengine/document.h"

namespace host {
namespace {


HRESULT Create(RelationshipKind kind, std::vector<HeldOperand> operands, std::vector<double> values,
               IUnknown* group, IUnknown** out) {
  if (out != nullptr) *out = nullptr;
  Document* document = OpenDocumentIfIdentity(group);
  if (document == nullptr) return E_INVALIDARG;
  for (HeldOperand& operand : operands) {
    if (!operand.element) return E_INVALIDARG;
    operand.element = IdentityOf(operand.element.Get());
  }
  ComPtr<Relationship> relationship = Relationship::Create(RelationshipKindInfoOf(kind));
  if (!relationship->SetOperands(std::move(operands))) return E_INVALIDARG;
  relationship->SetValues(std::move(values));
  if (!SolveWith(*document, *relationship.Get()).solved) return RELATIONS_E_CANNOT_ADD;
  document->AddObject(relationship->Unknown(), nullptr, nullptr, nullptr);
  AddAssocObject(relationship->Unknown());
  if (const HRESULT attached = AttachRecompute(*relationship.Get()); FAILED(attached)) return attached;
  if (out != nullptr) *out = relationship.Detach()->Unknown();
  return S_OK;
}

HeldOperand Whole(IUnknown* element) { return {ComPtr<IUnknown>::Share(element), -1}; }
HeldOperand At(IUnknown* element, LONG keyPoint) { return {ComPtr<IUnknown>::Share(element), keyPoint}; }

}  // namespace
}  // namespace host

using host::At;
using host::Create;
using host::RelationshipKind;
using host::Whole;

HRESULT CreateTangentRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kTangent, {Whole(first), Whole(second)}, {}, group, relationship);
}
HRESULT CreatePerpendicularRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kPerpendicular, {Whole(first), Whole(second)}, {}, group, relationship);
}
HRESULT CreateParallelRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kParallel, {Whole(first), Whole(second)}, {}, group, relationship);
}
HRESULT CreateEqualRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kEqual, {Whole(first), Whole(second)}, {}, group, relationship);
}
HRESULT CreateArcPairRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kConcentric, {Whole(first), Whole(second)}, {}, group, relationship);
}
HRESULT CreateCollinearRelation(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kCollinear, {Whole(first), Whole(second)}, {}, group, relationship);
}
HRESULT CreateHorizontalRelation(IUnknown* line, IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kHorizontal, {Whole(line)}, {}, group, relationship);
}
HRESULT CreateVerticalRelation(IUnknown* line, IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kVertical, {Whole(line)}, {}, group, relationship);
}
HRESULT CreateHorizontalKeyPointsRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                                          IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kHorizontalKeyPoints, {At(first, firstKeyPoint), At(second, secondKeyPoint)}, {},
                group, relationship);
}
HRESULT CreateVerticalKeyPointsRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                                        IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kVerticalKeyPoints, {At(first, firstKeyPoint), At(second, secondKeyPoint)}, {},
                group, relationship);
}
HRESULT CreateFixRelation(IUnknown* element, LONG keyPoint, IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kFix, {At(element, keyPoint)}, {}, group, relationship);
}
HRESULT CreatePointOnRelation(IUnknown* keyPointElement, LONG keyPoint, IUnknown* element, IUnknown* group,
                              IUnknown** relationship) {
  return Create(RelationshipKind::kPointOnElement, {At(keyPointElement, keyPoint), Whole(element)}, {}, group,
                relationship);
}
HRESULT CreateKeyPointOnRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                                 IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kKeyPointConnection, {At(first, firstKeyPoint), At(second, secondKeyPoint)}, {},
                group, relationship);
}
HRESULT CreatePointOnRelationAt(IUnknown* keyPointElement, LONG keyPoint, IUnknown* first, IUnknown* second,
                                IUnknown* group, IUnknown** relationship) {
  return Create(RelationshipKind::kCrossing, {At(keyPointElement, keyPoint), Whole(first), Whole(second)}, {}, group,
                relationship);
}
HRESULT CreateSymmetricRelation(IUnknown* axis, IUnknown* first, IUnknown* second, IUnknown* group,
                                IUnknown** relationship) {
  return Create(RelationshipKind::kSymmetric, {Whole(axis), Whole(first), Whole(second)}, {}, group, relationship);
}
HRESULT CreateLengthRelation(IUnknown* line, double length, IUnknown* group, IUnknown** relationship) {
  if (!(length > 0.0)) return E_INVALIDARG;
  return Create(RelationshipKind::kLength, {Whole(line)}, {length}, group, relationship);
}
HRESULT CreateRadiusRelation(IUnknown* circle, double radius, IUnknown* group, IUnknown** relationship) {
  if (!(radius > 0.0)) return E_INVALIDARG;
  return Create(RelationshipKind::kRadius, {Whole(circle)}, {radius}, group, relationship);
}
HRESULT CreateDistanceRelation(IUnknown* first, LONG firstKeyPoint, IUnknown* second, LONG secondKeyPoint,
                               double distance, IUnknown* group, IUnknown** relationship) {
  if (!(distance >= 0.0)) return E_INVALIDARG;
  return Create(RelationshipKind::kDistance, {At(first, firstKeyPoint), At(second, secondKeyPoint)}, {distance}, group,
                relationship);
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
    copyOf[host::IdentityOf(originals[i]).Get()] = host::IdentityOf(copies[i]);
  }
  for (const host::Relationship* relationship : host::RelationshipsIn(*document)) {
    // A fix holds its own element where it stands, not a copy of it.
    if (relationship->kind().kind == RelationshipKind::kFix) continue;
    std::vector<host::HeldOperand> mapped;
    for (const host::HeldOperand& operand : relationship->operands()) {
      const auto found = copyOf.find(operand.element.Get());
      if (found == copyOf.end()) break;
      mapped.push_back({found->second, operand.keyPoint});
    }
    if (mapped.size() != relationship->operands().size()) continue;
    const HRESULT made = Create(relationship->kind().kind, std::move(mapped), relationship->values(), group, nullptr);
    if (FAILED(made) && made != RELATIONS_E_CANNOT_ADD) return made;
  }
  return S_OK;
}
