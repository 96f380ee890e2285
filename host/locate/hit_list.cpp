// Hit list order and nesting levels.
#include "host/locate/hit_list.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "host/elements/element_base.h"
#include "host/zengine/document.h"

namespace host {
namespace {

struct Node {
  ElementBase* element;
  ElementBase* owner;  // null at the top level
  double distance;     // of the node or, for an owner, its nearest found member
  LONG fenceRelation;
};

ElementBase* OwnerElement(const ElementBase& element) {
  ElementBase* owner = ElementOwnerOf(element);
  // Only an owner filed in the same document makes a nesting level.
  return owner != nullptr && owner->document() == element.document() ? owner : nullptr;
}

bool Answers(ElementBase* element, const std::vector<IID>& filter) {
  for (const IID& iid : filter) {
    IUnknown* found = nullptr;
    if (SUCCEEDED(element->Identity()->QueryInterface(iid, reinterpret_cast<void**>(&found)))) {
      found->Release();
      return true;
    }
  }
  return false;
}

void AppendHit(ElementBase& element, double distance, LONG fenceRelation, LONG level, double scale, HitList* list) {
  IUnknown* identity = element.Identity();
  list->elements.push_back(ComPtr<IUnknown>::Share(identity));
  list->found.push_back(&element);
  const double pixels = distance == HUGE_VAL ? 0.0 : distance / scale;
  // A fence's hits are all at no distance: no rounding call for them.
  const LONG rounded = pixels == 0.0 ? 0 : static_cast<LONG>(std::lround(std::min(pixels, 1e9)));
  list->hits.push_back(LocateHit{identity, element.id(), fenceRelation, rounded, level, 0});
}

class Builder {
 public:
  Builder(const std::vector<FoundElement>& found, double scale) : scale_(scale) {
    nodes_.reserve(found.size());
    for (const FoundElement& hit : found) Add(hit);
  }

  HitList Build(const std::vector<IID>& filter) {
    std::vector<ElementBase*> tops;
    for (const auto& [element, node] : nodes_) {
      if (node.owner == nullptr) {
        tops.push_back(element);
      } else {
        members_[node.owner].push_back(element);
      }
    }
    SortByNearness(&tops);
    HitList list;
    for (ElementBase* top : tops) {
      const std::size_t groupStart = list.hits.size();
      Emit(top, &list);
      if (filter.empty()) continue;
      const bool kept = std::any_of(list.hits.begin() + static_cast<std::ptrdiff_t>(groupStart), list.hits.end(),
                                    [&](const LocateHit& hit) { return Answers(ElementOf(hit.element), filter); });
      if (!kept) {
        list.hits.resize(groupStart);
        list.elements.resize(groupStart);
        list.found.resize(groupStart);
      }
    }
    return list;
  }

 private:
  void Add(const FoundElement& hit) {
    NodeFor(hit.element).fenceRelation = hit.fenceRelation;
    // Owners come along even when only their members were found, nearest member first.
    // An owner is never farther than its members, so the walk ends at the
    // first one as near already.
    for (ElementBase* at = hit.element; at != nullptr; at = nodes_.at(at).owner) {
      Node& along = NodeFor(at);
      if (at != hit.element && along.distance <= hit.distance) break;
      along.distance = std::min(along.distance, hit.distance);
    }
  }

  // The node of the element and of each owner up its chain, made without
  // recursion; an owner chain that comes back on itself ends where it would
  // repeat, so a damaged nesting cannot loop.
  Node& NodeFor(ElementBase* element) {
    if (const auto known = nodes_.find(element); known != nodes_.end()) return known->second;
    if (OwnerElement(*element) == nullptr) {
      return nodes_.emplace(element, Node{element, nullptr, HUGE_VAL, 0}).first->second;
    }
    std::vector<ElementBase*> chain;
    std::unordered_set<ElementBase*> inChain;
    for (ElementBase* at = element; at != nullptr && !nodes_.contains(at) && inChain.insert(at).second;
         at = OwnerElement(*at)) {
      chain.push_back(at);
    }
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
      ElementBase* owner = OwnerElement(**at);
      if (owner != nullptr && !nodes_.contains(owner)) owner = nullptr;  // it closes a loop
      nodes_.emplace(*at, Node{*at, owner, HUGE_VAL, 0});
    }
    return nodes_.at(element);
  }

  // The keys are read once, not at every comparison.
  void SortByNearness(std::vector<ElementBase*>* elements) const {
    struct Keyed {
      double distance;
      decltype(std::declval<ElementBase&>().id()) id;
      ElementBase* element;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(elements->size());
    for (ElementBase* element : *elements) keyed.push_back({nodes_.at(element).distance, element->id(), element});
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
      return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) (*elements)[i] = keyed[i].element;
  }

  // Members first, each after its own members; then the element itself.
  // Walked with a stack of its own: nesting may be deeper than the call stack.
  void Emit(ElementBase* top, HitList* list) {
    struct Visit {
      ElementBase* element;
      LONG level;
      const std::vector<ElementBase*>* members;
      std::size_t next;
    };
    std::vector<Visit> path;
    const auto enter = [&](ElementBase* element, LONG level) {
      const auto found = members_.find(element);
      const std::vector<ElementBase*>* members = nullptr;
      if (found != members_.end()) {
        SortByNearness(&found->second);
        members = &found->second;
      }
      path.push_back({element, level, members, 0});
    };
    enter(top, 0);
    while (!path.empty()) {
      Visit& visit = path.back();
      if (visit.members != nullptr && visit.next < visit.members->size()) {
        ElementBase* member = (*visit.members)[visit.next++];
        enter(member, visit.level + 1);
        continue;
      }
      EmitOne(visit.element, visit.level, list);
      path.pop_back();
    }
  }

  void EmitOne(ElementBase* element, LONG level, HitList* list) {
    const Node& node = nodes_.at(element);
    AppendHit(*element, node.distance, node.fenceRelation, level, scale_, list);
  }

  double scale_;
  std::unordered_map<ElementBase*, Node> nodes_;
  std::unordered_map<ElementBase*, std::vector<ElementBase*>> members_;
};

struct KeyedHit {
  double distance;
  decltype(std::declval<ElementBase&>().id()) id;
  const FoundElement* hit;
};

// Byte by byte from the lowest, stable: a fence's hits, all at distance 0,
// go in id order without a comparison sort over thousands of them. A byte
// every id shares moves nothing.
void SortById(std::vector<KeyedHit>* order) {
  using Key = std::make_unsigned_t<decltype(KeyedHit::id)>;
  constexpr Key kSignBit = Key{1} << (sizeof(Key) * 8 - 1);
  std::vector<KeyedHit> sorted(order->size());
  for (std::size_t shift = 0; shift < sizeof(Key) * 8; shift += 8) {
    const auto digit = [shift](const KeyedHit& keyed) {
      return ((static_cast<Key>(keyed.id) ^ kSignBit) >> shift) & 0xFF;
    };
    std::array<std::size_t, 256> starts{};
    for (const KeyedHit& keyed : *order) ++starts[digit(keyed)];
    if (std::find(starts.begin(), starts.end(), order->size()) != starts.end()) continue;
    std::size_t next = 0;
    for (std::size_t& start : starts) next += std::exchange(start, next);
    for (const KeyedHit& keyed : *order) sorted[starts[digit(keyed)]++] = keyed;
    order->swap(sorted);
  }
}

// Without owners every element is a top level of its own: the list is the
// found elements nearest first, built without the nesting's maps.
HitList BuildFlatList(const std::vector<FoundElement>& found, const std::vector<IID>& filter, double scale) {
  std::vector<KeyedHit> order;
  order.reserve(found.size());
  for (const FoundElement& hit : found) order.push_back({hit.distance, hit.element->id(), &hit});
  const bool oneDistance = std::all_of(order.begin(), order.end(),
                                       [&](const KeyedHit& keyed) { return keyed.distance == order.front().distance; });
  if (oneDistance) {
    SortById(&order);
  } else {
    std::sort(order.begin(), order.end(), [](const KeyedHit& a, const KeyedHit& b) {
      return a.distance != b.distance ? a.distance < b.distance : a.id < b.id;
    });
  }
  HitList list;
  list.elements.reserve(order.size());
  list.hits.reserve(order.size());
  list.found.reserve(order.size());
  for (const KeyedHit& keyed : order) {
    const FoundElement& hit = *keyed.hit;
    if (!filter.empty() && !Answers(hit.element, filter)) continue;
    AppendHit(*hit.element, hit.distance, hit.fenceRelation, 0, scale, &list);
  }
  return list;
}

}  // namespace

ElementBase* ElementOwnerOf(const ElementBase& element) {
  IUnknown* owner = element.owner();
  Document* document = element.document();
  if (owner == nullptr || (document != nullptr && owner == document->Unknown())) return nullptr;
  return ElementOf(owner);
}

HitList BuildHitList(const std::vector<FoundElement>& found, const std::vector<IID>& filter, double scale) {
  const bool nested = std::any_of(found.begin(), found.end(),
                                  [](const FoundElement& hit) { return OwnerElement(*hit.element) != nullptr; });
  return nested ? Builder(found, scale).Build(filter) : BuildFlatList(found, filter, scale);
}

}  // namespace host
