// A view's locate: the criteria in view pixels turned into a world box, the
// document's spatial index asked for candidates, each candidate tested
// exactly against its curves, and the hit list handed to the result.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "host/elements/element_base.h"
#include "host/locate/document_index.h"
#include "host/locate/hit_list.h"
#include "host/locate/hit_test.h"
#include "host/locate/locate_result.h"
#include "host/locate/view_locate.h"
#include "host/render/shown_document.h"
#include "host/zengine/document.h"
#include "host/zengine/view.h"

namespace host {
namespace {

// Elements on a sheet the views do not show cannot be picked either.
bool OnShownSheet(const ElementBase& element) {
  const Document* document = element.document();
  return document == nullptr || document->IsOnShownSheet(element);
}

constexpr LONG kPointVertices = 2;
constexpr LONG kFenceVertices = 5;


std::vector<FoundElement> FindAtPoint(DocumentIndex& index, Point2d point, double tolerance) {
  const Range2d box{{point.x - tolerance, point.y - tolerance}, {point.x + tolerance, point.y + tolerance}};
  std::vector<FoundElement> found;
  for (const SpatialIndex::Indexed* candidate : index.QueryFiled(box)) {
    ElementBase* element = candidate->filed.element;
    // An owner drawn by its members comes along with the members found,
    // nearest first: measuring all its curves again would cost its nesting.
    if (element->IsDrawnByItsMembers() || !OnShownSheet(*element)) continue;
    double distance = 0.0;
    if (DistanceToElement(*element, point, &distance, tolerance) && distance <= tolerance) {
      found.push_back(FoundElement{element, distance, 0});
    }
  }
  return found;
}

std::vector<FoundElement> FindInFence(DocumentIndex& index, const Range2d& fence) {
  std::vector<FoundElement> found;
  const std::vector<const SpatialIndex::Indexed*>& candidates = index.QueryFiled(fence);
  found.reserve(candidates.size());
  bool owned = false;
  for (const SpatialIndex::Indexed* candidate : candidates) {
    ElementBase* element = candidate->filed.element;
    if (!OnShownSheet(*element)) continue;
    // The index is current at a query: a box that is the range needs no second measure.
    const LONG relation = candidate->filed.boxIsRange ? FenceRelation(*element, candidate->box, fence)
                                                      : FenceRelation(*element, fence);
    if (relation != 0) {
      found.push_back(FoundElement{element, 0.0, relation});
      owned = owned || ElementOwnerOf(*element) != nullptr;
    }
  }
  if (!owned) return found;
  // Owners come along with their members and tell their own relation.
  std::unordered_set<ElementBase*> listed;
  for (const FoundElement& hit : found) listed.insert(hit.element);
  for (std::size_t i = 0, count = found.size(); i < count; ++i) {
    for (ElementBase* owner = ElementOwnerOf(*found[i].element); owner != nullptr && listed.insert(owner).second;
         owner = ElementOwnerOf(*owner)) {
      found.push_back(FoundElement{owner, 0.0, FenceRelation(*owner, fence)});
    }
  }
  return found;
}

}  // namespace

HRESULT LocateInView(View& view, const LocateCriteria* criteria, IUnknown* result) {
  LocateResult* target = LocateResultOf(result);
  if (criteria == nullptr || target == nullptr || criteria->vertices == nullptr) return E_INVALIDARG;
  Document* document = DocumentShownIn(view);
  if (document == nullptr) return E_FAIL;
  DocumentIndex& index = DocumentIndex::Of(*document);
  std::vector<FoundElement> found;
  if (criteria->mode == kLocateAtPoint && criteria->vertexCount == kPointVertices) {
    const double aperture = std::max<LONG>(0, criteria->vertices[1].x) * view.geometry().scale;
    found = FindAtPoint(index, view.ToWorld(criteria->vertices[0]), aperture);
  } else if (criteria->mode == kLocateInFence && criteria->vertexCount == kFenceVertices) {
    Range2d fence = CreateRange2dFromPoint(view.ToWorld(criteria->vertices[0]));
    for (LONG i = 1; i < kFenceVertices; ++i) ExtendRange2dByPoint(&fence, view.ToWorld(criteria->vertices[i]));
    found = FindInFence(index, fence);
  } else {
    return E_INVALIDARG;
  }
  HitList list = BuildHitList(found, target->filter(), view.geometry().scale);
  target->SetHits(std::move(list.elements), std::move(list.hits), std::move(list.found));
  return S_OK;
}

}  // namespace host
