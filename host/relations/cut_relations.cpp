// The rule for the relationships and dimensions of a cut element, shared by
// the trim family and the fillet and chamfer legs.
#include "host/relations/cut_relations.h"

#include <algorithm>
#include <cstdlib>

#include "host/comkit/object_enumerator.h"
#include "host/dimensions/dimension_element.h"
#include "host/relations/document_relationships.h"
#include "host/relations/relations_api.h"
#include "host/relations/relations_of_elements.h"
#include "host/relations/relationship.h"
#include "host/zengine/document.h"

namespace host {
namespace {

bool IsSizeKind(RelationshipKind kind) { return kind == RelationshipKind::kEqual || kind == RelationshipKind::kLength; }

// Kinds that hold every stretch of the element's carrier as well as the whole.
bool IsDirectionKind(RelationshipKind kind) {
  switch (kind) {
    case RelationshipKind::kHorizontal:
    case RelationshipKind::kVertical:
    case RelationshipKind::kParallel:
    case RelationshipKind::kPerpendicular:
    case RelationshipKind::kCollinear:
    case RelationshipKind::kTangent:
    case RelationshipKind::kConcentric:
      return true;
    default:
      return false;
  }
}

// The index of the element's key point at the point; -1 for none. The
// index it had is tried first, so that a start stays a start.
LONG KeyPointAt(IUnknown* element, Point2d point, LONG preferred) {
  const ElementBase* base = ElementOf(element);
  if (base == nullptr) return -1;
  const std::vector<KeyPoint> points = base->KeyPoints();
  if (preferred >= 0 && static_cast<std::size_t>(preferred) < points.size() &&
      IsEqualPoint2d(points[static_cast<std::size_t>(preferred)].point, point)) {
    return preferred;
  }
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (points[i].type != kKeyPointNone && IsEqualPoint2d(points[i].point, point)) return static_cast<LONG>(i);
  }
  return -1;
}

HRESULT FileLike(const Relationship& model, std::vector<HeldOperand> operands, Document& document) {
  ComPtr<Relationship> made = Relationship::Create(model.kind());
  if (!made->SetOperands(std::move(operands))) return S_FALSE;  // the remainder is not of a kind it relates
  made->SetValues(model.values());
  return RefileRelation(made->Unknown(), document.Unknown());
}

// Where each operand on the cut element goes: the same slot (stays), another
// element's key point, or nowhere (the relationship is deleted). Answers
// false for a relationship to delete; `moved` tells whether any slot changed.
bool PlaceOperands(const Relationship& relationship, const CutElement& cut, std::vector<HeldOperand>* placed,
                   bool* moved) {
  *placed = relationship.operands();
  *moved = false;
  for (HeldOperand& operand : *placed) {
    if (operand.element.Get() != cut.element) continue;
    if (operand.keyPoint < 0) {
      if (IsSizeKind(relationship.kind().kind)) return false;
      if (cut.goes) {
        if (cut.remainders.empty()) return false;
        operand.element = ComPtr<IUnknown>::Share(cut.remainders.front());
        *moved = true;
      }
      continue;
    }
    const auto index = static_cast<std::size_t>(operand.keyPoint);
    if (index >= cut.keyPointsBefore.size()) return false;
    const Point2d was = cut.keyPointsBefore[index].point;
    if (!cut.goes && KeyPointAt(cut.element, was, operand.keyPoint) == operand.keyPoint) continue;
    bool found = false;
    for (IUnknown* remainder : cut.remainders) {
      const LONG at = KeyPointAt(remainder, was, operand.keyPoint);
      if (at < 0) continue;
      operand = HeldOperand{ComPtr<IUnknown>::Share(remainder), at};
      found = *moved = true;
      break;
    }
    if (!found) return false;
  }
  return true;
}

bool MeasuresSize(DimensionElement& dimension) {
  const DimensionKind kind = dimension.measurement().kind;
  BOOL driving = FALSE;
  dimension.GetDriving(&driving);
  return driving &&
         (kind == DimensionKind::kLength || kind == DimensionKind::kArcSweep || kind == DimensionKind::kArcLength);
}

HRESULT ApplyToRelationships(const CutElement& cut, Document& document) {
  std::vector<ComPtr<Relationship>> held;
  for (Relationship* relationship : RelationshipsIn(document))
    held.push_back(ComPtr<Relationship>::Share(relationship));
  for (const ComPtr<Relationship>& relationship : held) {
    const auto& operands = relationship->operands();
    const bool onCut = std::any_of(operands.begin(), operands.end(),
                                   [&](const HeldOperand& operand) { return operand.element.Get() == cut.element; });
    if (!onCut) continue;
    std::vector<HeldOperand> placed;
    bool moved = false;
    if (!PlaceOperands(*relationship.Get(), cut, &placed, &moved)) {
      if (const HRESULT result = DeleteRelation(relationship->Unknown()); FAILED(result)) return result;
      continue;
    }
    if (moved) {
      if (HRESULT result = DeleteRelation(relationship->Unknown()); FAILED(result)) return result;
      if (HRESULT result = FileLike(*relationship.Get(), placed, document); FAILED(result)) return result;
    }
    if (!IsDirectionKind(relationship->kind().kind)) continue;
    // The first remainder took the relationship when the element went.
    const std::size_t first = cut.goes ? 1 : 0;
    for (std::size_t i = first; i < cut.remainders.size(); ++i) {
      std::vector<HeldOperand> copy = relationship->operands();
      for (HeldOperand& operand : copy) {
        if (operand.element.Get() == cut.element && operand.keyPoint < 0) {
          operand.element = ComPtr<IUnknown>::Share(cut.remainders[i]);
        }
      }
      if (HRESULT result = FileLike(*relationship.Get(), std::move(copy), document); FAILED(result)) return result;
    }
  }
  return S_OK;
}

HRESULT ApplyToDimensions(const CutElement& cut, Document& document) {
  for (const ComPtr<IUnknown>& object : document.filed()) {
    auto* dimension = dynamic_cast<DimensionElement*>(ElementOf(object.Get()));
    if (dimension == nullptr) continue;
    const std::vector<IUnknown*> measured = dimension->measuredElements();
    if (std::find(measured.begin(), measured.end(), cut.element) == measured.end()) continue;
    // One that measures an element that goes would measure nothing.
    if (cut.goes || MeasuresSize(*dimension)) {
      if (const HRESULT result = DeleteRelation(object.Get()); FAILED(result)) return result;
    }
  }
  return S_OK;
}

// What the delete command takes along with an element: everything on it.
HRESULT RemoveWithRelations(IUnknown* element, Document& document) {
  const auto one = ObjectEnumerator::Create({ComPtr<IUnknown>::Share(element)});
  IUnknown** inside = nullptr;
  IUnknown** outside = nullptr;
  LONG* kinds = nullptr;
  LONG insideCount = 0;
  LONG outsideCount = 0;
  HRESULT result = GetRelationsOfElements(one->Unknown(), &inside, &kinds, &insideCount, &outside, &outsideCount);
  for (LONG i = 0; i < insideCount; ++i) {
    if (SUCCEEDED(result)) result = DeleteRelation(inside[i]);
    inside[i]->Release();
  }
  for (LONG i = 0; i < outsideCount; ++i) {
    if (SUCCEEDED(result)) result = DeleteRelation(outside[i]);
    outside[i]->Release();
  }
  std::free(inside);
  std::free(outside);
  std::free(kinds);
  if (FAILED(result)) return result;
  return document.RemoveElement(element);
}

}  // namespace

HRESULT ApplyCutToRelations(const CutElement& cut) {
  const ElementBase* element = ElementOf(cut.element);
  if (element == nullptr) return E_INVALIDARG;
  Document* document = element->document();
  if (document == nullptr) return E_INVALIDARG;
  HRESULT result = ApplyToRelationships(cut, *document);
  if (SUCCEEDED(result)) result = ApplyToDimensions(cut, *document);
  if (SUCCEEDED(result) && cut.goes) result = RemoveWithRelations(cut.element, *document);
  return result;
}

}  // namespace host
