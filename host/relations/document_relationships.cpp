// Groups a document's relationships by the elements they share, so that a
// solve takes only the group that a change can reach.
#include "host/relations/document_relationships.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <typeinfo>

#include "host/elements/element_base.h"
#include "host/relations/driving_dimensions.h"
#include "host/zengine/document.h"
#include "platform/trace.h"

namespace host {
namespace {

// The relationships reachable from `seeds` through shared elements.
std::vector<Relationship*> ConnectedTo(const std::vector<Relationship*>& all, std::set<IUnknown*> elements) {
  std::vector<Relationship*> group;
  std::vector<bool> taken(all.size(), false);
  for (bool grew = true; grew;) {
    grew = false;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (taken[i]) continue;
      bool touches = false;
      for (const HeldOperand& operand : all[i]->operands()) touches = touches || elements.count(operand.element.Get());
      if (!touches) continue;
      taken[i] = grew = true;
      group.push_back(all[i]);
      for (const HeldOperand& operand : all[i]->operands()) elements.insert(operand.element.Get());
    }
  }
  return group;
}

std::set<IUnknown*> ElementsOf(const Relationship& relationship) {
  std::set<IUnknown*> elements;
  for (const HeldOperand& operand : relationship.operands()) elements.insert(operand.element.Get());
  return elements;
}

SolveOutcome SolveGroup(const std::vector<Relationship*>& group, IUnknown* dragged, int pass = -1) {
  SolveOutcome outcome = SolveRelationships(group, dragged);
  for (Relationship* relationship : group) {
    relationship->SetConflicting(false);
    relationship->SetSolvedInPass(pass);
  }
  if (!outcome.solved) {
    platform::Trace("relations", "not solved: " + outcome.reason);
    // When the solver cannot tell which ones, none of the group can be trusted.
    for (Relationship* relationship : outcome.conflicting.empty() ? group : outcome.conflicting) {
      relationship->SetConflicting(true);
    }
  }
  return outcome;
}

// The relationships filed in a document in filing order, kept beside it, so
// that asking for them does not walk every element of a large drawing.
class FiledRelationships final : public FilingObserver {
 public:
  explicit FiledRelationships(const Document& document) : document_(document) {}
  void ObjectFiled(IUnknown* object) override {
    if (Relationship* relationship = RelationshipOf(object)) {
      filed_.emplace(document_.FilingOrder(object), relationship);
      byElementCurrent_ = false;
    }
  }
  void ObjectRemoved(IUnknown* object) override {
    if (RelationshipOf(object) != nullptr) {
      filed_.erase(document_.FilingOrder(object));
      byElementCurrent_ = false;
    }
  }
  const std::map<std::uint64_t, Relationship*>& filed() const { return filed_; }

  // Those with the element among their operands, in filing order; made again
  // only after relationships were filed, removed or given other operands.
  const std::vector<Relationship*>& Holding(IUnknown* identity) const {
    if (!byElementCurrent_ || indexedAtChange_ != Relationship::operandChanges()) {
      byElement_.clear();
      for (const auto& [order, relationship] : filed_) {
        for (const HeldOperand& operand : relationship->operands()) {
          std::vector<Relationship*>& holding = byElement_[operand.element.Get()];
          if (holding.empty() || holding.back() != relationship) holding.push_back(relationship);
        }
      }
      byElementCurrent_ = true;
      indexedAtChange_ = Relationship::operandChanges();
    }
    static const std::vector<Relationship*> none;
    const auto found = byElement_.find(identity);
    return found != byElement_.end() ? found->second : none;
  }

  static const FiledRelationships& Of(const Document& document) {
    // The class is final: its exact type is compared, cheaper than a cast
    // that walks each observer's bases, and asked for once per element shown.
    for (const auto& observer : document.filingObservers()) {
      const FilingObserver& each = *observer;
      if (typeid(each) == typeid(FiledRelationships)) return static_cast<const FiledRelationships&>(each);
    }
    // The index is a cache beside the document; the document itself does not change.
    auto& index = static_cast<FiledRelationships&>(
        const_cast<Document&>(document).AddFilingObserver(std::make_unique<FiledRelationships>(document)));
    for (const ComPtr<IUnknown>& filed : document.filed()) index.ObjectFiled(filed.Get());
    return index;
  }

 private:
  const Document& document_;
  std::map<std::uint64_t, Relationship*> filed_;  // by filing order; the document holds them
  mutable std::unordered_map<IUnknown*, std::vector<Relationship*>> byElement_;
  mutable bool byElementCurrent_ = false;
  mutable std::uint64_t indexedAtChange_ = 0;
};

bool IsInForce(const Relationship& relationship, const Document& document) {
  if (!relationship.IsComplete()) return false;
  for (const HeldOperand& operand : relationship.operands()) {
    const ElementBase* element = ElementOf(operand.element.Get());
    if (element == nullptr || element->document() != &document) return false;
  }
  return true;
}

}  // namespace

std::vector<Relationship*> RelationshipsIn(const Document& document) {
  std::vector<Relationship*> found;
  for (const auto& [order, relationship] : FiledRelationships::Of(document).filed()) {
    if (IsInForce(*relationship, document)) found.push_back(relationship);
  }
  return found;
}

std::vector<Relationship*> RelationshipsHolding(const Document& document, IUnknown* element) {
  std::vector<Relationship*> found;
  for (Relationship* relationship : FiledRelationships::Of(document).Holding(IdentityOf(element).Get())) {
    if (IsInForce(*relationship, document)) found.push_back(relationship);
  }
  return found;
}

bool AnyRelationshipNames(const Document& document, IUnknown* identity) {
  return !FiledRelationships::Of(document).Holding(identity).empty();
}

std::vector<Relationship*> SolvedRelationshipsIn(const Document& document) {
  std::vector<Relationship*> solved = RelationshipsIn(document);
  for (Relationship* held : DrivingDimensionRelationships(document)) solved.push_back(held);
  return solved;
}

SolveOutcome ResolveDocument(Document& document) {
  std::vector<Relationship*> rest = SolvedRelationshipsIn(document);
  SolveOutcome first{true, {}, {}};
  while (!rest.empty()) {
    const std::vector<Relationship*> group = ConnectedTo(rest, ElementsOf(*rest.front()));
    SolveOutcome outcome = SolveGroup(group, nullptr);
    if (first.solved && !outcome.solved) first = std::move(outcome);
    std::erase_if(rest, [&](Relationship* r) { return std::find(group.begin(), group.end(), r) != group.end(); });
  }
  return first;
}

SolveOutcome ResolveAfterDrag(Document& document, IUnknown* dragged) {
  const std::vector<Relationship*> group = ConnectedTo(SolvedRelationshipsIn(document), {IdentityOf(dragged).Get()});
  if (group.empty()) return {true, {}, {}};
  return SolveGroup(group, IdentityOf(dragged).Get());
}

SolveOutcome ResolveAfterMoving(Document& document, const std::vector<IUnknown*>& moved) {
  std::set<IUnknown*> identities;
  for (IUnknown* element : moved) identities.insert(IdentityOf(element).Get());
  const std::vector<Relationship*> group = ConnectedTo(SolvedRelationshipsIn(document), identities);
  if (group.empty()) return {true, {}, {}};
  return SolveGroup(group, nullptr);
}

SolveOutcome ResolveGroupOf(Document& document, Relationship& relationship, int pass) {
  return SolveGroup(ConnectedTo(SolvedRelationshipsIn(document), ElementsOf(relationship)), nullptr, pass);
}

SolveOutcome SolveWith(Document& document, Relationship& candidate) {
  Relationship* const candidates[] = {&candidate};
  return SolveWith(document, candidates);
}

SolveOutcome SolveWith(Document& document, std::span<Relationship* const> candidates) {
  std::set<IUnknown*> elements;
  for (Relationship* candidate : candidates) elements.merge(ElementsOf(*candidate));
  std::vector<Relationship*> group = ConnectedTo(SolvedRelationshipsIn(document), elements);
  // One already filed is among its group: taken twice it would look redundant.
  for (Relationship* candidate : candidates) {
    if (std::find(group.begin(), group.end(), candidate) == group.end()) group.push_back(candidate);
  }
  return SolveRelationships(group, nullptr);
}

}  // namespace host
