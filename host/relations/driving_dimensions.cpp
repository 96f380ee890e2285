// The relationships that hold driving dimensions' values through the
// document's solves, and the solver the dimensions are given.
#include "host/relations/driving_dimensions.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <typeinfo>

#include "host/dimensions/dimension_driving.h"
#include "host/dimensions/dimension_element.h"
#include "host/relations/document_relationships.h"
#include "host/solve/element_geometry.h"
#include "host/vecmath/tolerance.h"
#include "host/zassoc/engine.h"
#include "host/zengine/document.h"

namespace host {
namespace {

// The document's dimensions and the relationships of the driving ones,
// rebuilt only when a dimension measures other elements than before.
class DrivingDimensions final : public FilingObserver {
 public:
  explicit DrivingDimensions(const Document& document) : document_(document) {}
  void ObjectFiled(IUnknown* object) override {
    // The kind is final: a type comparison spares a cast's walk for every element.
    ElementBase* element = ElementOf(object);
    if (element == nullptr || typeid(*element) != typeid(DimensionElement)) return;
    dimensions_.emplace(document_.FilingOrder(object), static_cast<DimensionElement*>(element));
  }
  void ObjectRemoved(IUnknown* object) override {
    const auto found = dimensions_.find(document_.FilingOrder(object));
    if (found == dimensions_.end()) return;
    held_.erase(found->second);
    dimensions_.erase(found);
  }

  Relationship* HeldBy(DimensionElement& dimension) {
    BOOL driving = FALSE;
    dimension.GetDriving(&driving);
    if (!driving || dimension.document() != &document_) return nullptr;
    std::vector<HeldOperand> operands{{IdentityOf(dimension.Identity()), -1}};
    for (IUnknown* measured : dimension.measuredElements()) {
      const ElementBase* element = ElementOf(measured);
      if (element == nullptr || element->document() != &document_) return nullptr;
      operands.push_back({IdentityOf(measured), -1});
    }
    if (operands.size() < 2) return nullptr;
    // A dimension of fewer elements repeats its last: the solve varies each once.
    const auto& kind = RelationshipKindInfoOf(RelationshipKind::kDimensionValue);
    while (operands.size() < static_cast<std::size_t>(kind.operands)) operands.push_back(operands.back());
    ComPtr<Relationship>& kept = held_[&dimension];
    if (kept && SameOperands(kept->operands(), operands)) return kept.Get();
    ComPtr<Relationship> made = Relationship::Create(kind);
    if (!made->SetOperands(std::move(operands))) return nullptr;
    kept = std::move(made);
    return kept.Get();
  }

  std::vector<Relationship*> All() {
    std::vector<Relationship*> all;
    for (const auto& [order, dimension] : dimensions_) {
      if (Relationship* held = HeldBy(*dimension)) all.push_back(held);
    }
    return all;
  }

  static DrivingDimensions& Of(const Document& document) {
    for (const auto& observer : document.filingObservers()) {
      if (auto* index = dynamic_cast<DrivingDimensions*>(observer.get())) return *index;
    }
    // The index is a cache beside the document; the document itself does not change.
    auto& index = static_cast<DrivingDimensions&>(
        const_cast<Document&>(document).AddFilingObserver(std::make_unique<DrivingDimensions>(document)));
    for (const ComPtr<IUnknown>& filed : document.filed()) index.ObjectFiled(filed.Get());
    return index;
  }

 private:
  static bool SameOperands(const std::vector<HeldOperand>& a, const std::vector<HeldOperand>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (a[i].element.Get() != b[i].element.Get()) return false;
    }
    return true;
  }

  const Document& document_;
  std::map<std::uint64_t, DimensionElement*> dimensions_;  // by filing order; the document holds them
  std::map<const DimensionElement*, ComPtr<Relationship>> held_;
};

// The first key point of an element that a changed value keeps: its centre
// when it has one, else its first.
LONG KeptKeyPoint(const ElementBase& element) {
  const std::optional<Point2d> centre = CenterOf(element);
  const std::vector<KeyPoint> keyPoints = element.KeyPoints();
  for (std::size_t index = 0; centre && index < keyPoints.size(); ++index) {
    if (GetDistancePoint2d(keyPoints[index].point, *centre) <= GetDistanceTolerance()) return static_cast<LONG>(index);
  }
  return 0;
}

}  // namespace

std::vector<Relationship*> DrivingDimensionRelationships(const Document& document) {
  return DrivingDimensions::Of(document).All();
}

Relationship* DrivingRelationshipOf(DimensionElement& dimension) {
  Document* document = dimension.document();
  return document != nullptr ? DrivingDimensions::Of(*document).HeldBy(dimension) : nullptr;
}

bool SolveDrivingDimension(DimensionElement& dimension, bool keepFirst) {
  Relationship* held = DrivingRelationshipOf(dimension);
  if (held == nullptr) return false;
  std::vector<Relationship*> candidates{held};
  ComPtr<Relationship> anchor;
  const std::vector<IUnknown*> measured = dimension.measuredElements();
  if (keepFirst) {
    anchor = Relationship::Create(RelationshipKindInfoOf(RelationshipKind::kFix));
    const LONG keyPoint = KeptKeyPoint(*ElementOf(measured.front()));
    if (!anchor->SetOperands({{IdentityOf(measured.front()), keyPoint}})) return false;
    candidates.push_back(anchor.Get());
  }
  return SolveWith(*dimension.document(), candidates).solved;
}

namespace {

bool Holds(DimensionElement& dimension) { return DrivingRelationshipOf(dimension) != nullptr; }

void HoldInRecompute(DimensionElement& dimension) {
  Relationship* held = DrivingRelationshipOf(dimension);
  if (held == nullptr) return;
  // One solve a pass serves the group, whichever of its relationships runs first.
  const int pass = AssocCounts().recomputesRun;
  if (held->solvedInPass() != pass) ResolveGroupOf(*dimension.document(), *held, pass);
}

}  // namespace

void InstallDrivingDimensionSolver() {
  SetDrivingDimensionSolver({&Holds, &SolveDrivingDimension, &HoldInRecompute});
}


}  // namespace host
