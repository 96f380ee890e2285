// Operands, binding and validity of a relationship, and the enumerator of
// its operands that builders hand out.
#include "host/relations/relationship.h"

#include "host/elements/line_element.h"
#include "host/solve/element_geometry.h"

namespace host {
namespace {

// Holds its own copy of the operands, with references to their elements, so binding or rebuilding
// the relationship does not disturb an enumeration under way.
class OperandList final : public ComObject<IZEnumOperands> {
 public:
  static ComPtr<OperandList> Create(std::vector<HeldOperand> operands) {
    return ComPtr<OperandList>::Adopt(new OperandList(std::move(operands)));
  }
  // Asking for three when two are left copies two, sets fetched to 2 and returns S_FALSE. A null
  // out is accepted only with a count of zero.
  HRESULT Next(ULONG count, RelationOperand* out, ULONG* fetched) override {
    if (out == nullptr && count > 0) return E_POINTER;
    ULONG copied = 0;
    for (; copied < count && position_ < operands_.size(); ++copied, ++position_) {
      const HeldOperand& operand = operands_[position_];
      // Detaching a fresh copy gives the caller a reference of its own to release, while the list
      // keeps the one it holds.
      out[copied] = {ComPtr<IUnknown>(operand.element).Detach(), operand.keyPoint};
    }
    if (fetched != nullptr) *fetched = copied;
    return copied == count ? S_OK : S_FALSE;
  }
  HRESULT Skip(ULONG count) override {
    position_ = std::min(operands_.size(), position_ + count);
    return S_OK;
  }
  HRESULT Reset() override {
    position_ = 0;
    return S_OK;
  }
  HRESULT Clone(IZEnumOperands** copy) override {
    if (copy == nullptr) return E_POINTER;
    ComPtr<OperandList> clone = Create(operands_);
    // The copy continues from the same place, and from then on the two advance separately.
    clone->position_ = position_;
    *copy = clone.Detach();
    return S_OK;
  }

 private:
  explicit OperandList(std::vector<HeldOperand> operands) : operands_(std::move(operands)) {}
  std::vector<HeldOperand> operands_;
  std::size_t position_ = 0;
};

bool IsLine(const ElementBase* element) { return dynamic_cast<const LineElement*>(element) != nullptr; }

// A missing operand and one without an element both become an empty slot with key point -1, so
// callers test only the element. Storing the identity lets operands be compared by pointer later.
HeldOperand Held(const RelationOperand* operand) {
  if (operand == nullptr || operand->element == nullptr) return {{}, -1};
  return {IdentityOf(operand->element), operand->keyPoint};
}

}  // namespace

// The returned pointer is not counted: the reference taken by the query is dropped on return. The
// caller must keep the object alive while using it.
Relationship* RelationshipOf(IUnknown* object) {
  ComPtr<IZRelationship2d> relationship = QueryPtr<IZRelationship2d>(object);
  // Only this class answers the interface inside the host.
  return static_cast<Relationship*>(relationship.Get());
}

// A fix on a single key point does not count, as only a negative key point means the whole
// element. The comparison is by pointer, so element must be the identity pointer that operands are
// stored under.
bool IsWhollyFixed(std::span<Relationship* const> relationships, IUnknown* element) {
  for (const Relationship* relationship : relationships) {
    const HeldOperand& operand = relationship->operands()[0];
    if (relationship->kind().kind == RelationshipKind::kFix && operand.keyPoint < 0 && operand.element.Get() == element) {
      return true;
    }
  }
  return false;
}

// Decides whether one operand may stand in one slot, without regard to the other slots.
// SetOperands, BindOperand and Build all rely on it, so a rule changed here also changes which
// files can be read.
bool Relationship::Fits(std::size_t slot, const HeldOperand& operand) const {
  const ElementBase* element = ElementOf(operand.element.Get());
  if (element == nullptr) return false;
  const bool atKeyPoint = operand.keyPoint >= 0;
  // A key point the element does not have is refused for every kind, before the kind's own rule is
  // asked.
  if (atKeyPoint && !KeyPointPosition(*element, operand.keyPoint)) return false;
  switch (kind_->kind) {
    case RelationshipKind::kKeyPointConnection:
    case RelationshipKind::kHorizontalKeyPoints:
    case RelationshipKind::kVerticalKeyPoints:
    case RelationshipKind::kDistance:
      return atKeyPoint;
    case RelationshipKind::kPointOnElement:
    case RelationshipKind::kCrossing:
      // The slots are not interchangeable: the first takes a key point and the second a whole
      // element.
      return slot == 0 ? atKeyPoint : !atKeyPoint;
    case RelationshipKind::kHorizontal:
    case RelationshipKind::kVertical:
    case RelationshipKind::kLength:
    case RelationshipKind::kParallel:
    case RelationshipKind::kCollinear:
      // Only the element's type matters here, so a key point on a line is accepted as well as the
      // whole line.
      return IsLine(element);
    case RelationshipKind::kRadius:
      return CircleOf(*element).has_value();  // circles and circular arcs
    case RelationshipKind::kConcentric:
      return CenterOf(*element).has_value();
    case RelationshipKind::kSymmetric:
      // The first slot must hold a line; the others take any element, whole or at a key point.
      return slot == 0 ? IsLine(element) : true;
    case RelationshipKind::kTangent:
    case RelationshipKind::kPerpendicular:
    case RelationshipKind::kEqual:
      return !atKeyPoint;
    case RelationshipKind::kFix:
      return true;
    case RelationshipKind::kAngle:
    case RelationshipKind::kSweep:
    case RelationshipKind::kDirection:
    case RelationshipKind::kThroughPoint:
    case RelationshipKind::kKeyPointAt:
    case RelationshipKind::kEllipseAngle:
    case RelationshipKind::kMajorRadius:
    case RelationshipKind::kMinorRadius:
      return false;  // the engine's alone: no relationship is made of these
    case RelationshipKind::kDimensionValue:
      return !atKeyPoint;
  }
  return false;
}

// All operands are checked before any is taken, so a refusal leaves the relationship as it was.
// Open slots pass unchecked, but the number of slots must match the kind.
bool Relationship::SetOperands(std::vector<HeldOperand> operands) {
  if (operands.size() != operands_.size()) return false;
  for (std::size_t slot = 0; slot < operands.size(); ++slot) {
    if (operands[slot].element && !Fits(slot, operands[slot])) return false;
  }
  TakeOperands(std::move(operands));
  return true;
}

// Operands should be replaced through here, because the shared count tells indexes by element that
// they are out of date. BindOperand, which fills a slot directly, raises the count itself.
void Relationship::TakeOperands(std::vector<HeldOperand> operands) {
  operands_ = std::move(operands);
  ++operandChanges_;
}

bool Relationship::IsComplete() const {
  for (const HeldOperand& operand : operands_) {
    if (!operand.element) return false;
  }
  return true;
}

HRESULT Relationship::GetTypeCode(LONG* typeCode) {
  if (typeCode == nullptr) return E_POINTER;
  *typeCode = kind_->typeCode;
  return S_OK;
}

// Only the first open slot is tried. A point-on-element relationship built on a whole element has
// slot 0 open, so it binds a key point and answers S_FALSE to another whole element. It also
// answers S_FALSE when no slot is open.
HRESULT Relationship::BindOperand(IUnknown* element, LONG keyPoint) {
  const RelationOperand given{element, keyPoint};
  const HeldOperand operand = Held(&given);
  for (std::size_t slot = 0; slot < operands_.size(); ++slot) {
    if (operands_[slot].element) continue;
    if (!operand.element || !Fits(slot, operand)) return S_FALSE;
    operands_[slot] = operand;
    ++operandChanges_;
    return S_OK;
  }
  return S_FALSE;
}

// An element taken out of its document makes the relationship invalid, and so does a conflict
// noted by the last solve. One with no operands bound yet counts as valid unless it is
// conflicting.
HRESULT Relationship::IsStillValid(LONG* valid) {
  if (valid == nullptr) return E_POINTER;
  // An open slot waits for the element being placed; only the operands
  // already bound must still be in a document.
  bool filed = true;
  for (const HeldOperand& operand : operands_) {
    if (!operand.element) continue;
    const ElementBase* element = ElementOf(operand.element.Get());
    filed = filed && element != nullptr && element->document() != nullptr;
  }
  *valid = filed && !conflicting_ ? 1 : 0;
  return S_OK;
}

// For point-on-element, a whole element given first does not fit slot 0 and goes to slot 1, and a
// key point given second then takes slot 0, so the caller's order need not match the slots. The
// work is done on a separate list, so S_FALSE leaves the old operands in place.
HRESULT Relationship::Build(const RelationOperand* first, const RelationOperand* second) {
  if (first == nullptr) return E_POINTER;
  std::vector<HeldOperand> operands(operands_.size(), HeldOperand{{}, -1});
  // Each operand takes the first open slot it fits; the rest stay open for binding.
  for (const HeldOperand& given : {Held(first), Held(second)}) {
    // A null second operand is allowed and leaves its slot open for BindOperand.
    if (!given.element) continue;
    std::size_t slot = 0;
    while (slot < operands.size() && (operands[slot].element || !Fits(slot, given))) ++slot;
    if (slot == operands.size()) return S_FALSE;
    operands[slot] = given;
  }
  // The first operand must name an element, even when the second one found a slot.
  if (!Held(first).element) return S_FALSE;
  TakeOperands(std::move(operands));
  return S_OK;
}

HRESULT Relationship::BuildAtPoint(const Point2d* location, const RelationOperand* operand) {
  if (location == nullptr || operand == nullptr) return E_POINTER;
  // The location is where the operand is now; the new element binds the other side.
  return Build(operand, nullptr);
}

// Each call makes a new enumerator that starts at the first slot and belongs to the caller. Slots
// still open are listed too, with a null element.
HRESULT Relationship::GetOperands(IZEnumOperands** operands) {
  if (operands == nullptr) return E_POINTER;
  *operands = OperandList::Create(operands_).Detach();
  return S_OK;
}

}  // namespace host
