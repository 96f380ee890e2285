// The host's relationship object: one class for every kind, since a kind
// differs only in its row of the kinds table and in what the solver makes
// of it. Relationships are filed in their document like elements.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/solve/held_operand.h"
#include "host/solve/iz_relationship2d.h"
#include "host/solve/relationship_kinds.h"

namespace host {

class Relationship final : public ComObject<IZRelationship2d, IZRelationshipBuilder> {
 public:
  static ComPtr<Relationship> Create(const RelationshipKindInfo& kind) {
    return ComPtr<Relationship>::Adopt(new Relationship(kind));
  }

  HRESULT GetTypeCode(LONG* typeCode) override;
  HRESULT BindOperand(IUnknown* element, LONG keyPoint) override;
  HRESULT IsStillValid(LONG* valid) override;
  HRESULT Build(const RelationOperand* first, const RelationOperand* second) override;
  HRESULT BuildAtPoint(const Point2d* location, const RelationOperand* operand) override;
  HRESULT GetOperands(IZEnumOperands** operands) override;

  const RelationshipKindInfo& kind() const { return *kind_; }
  // One slot per operand of the kind; an unbound slot has no element.
  const std::vector<HeldOperand>& operands() const { return operands_; }
  const std::vector<double>& values() const { return values_; }
  // False when a bound slot fits not what the kind relates; an unbound one
  // waits for BindOperand.
  bool SetOperands(std::vector<HeldOperand> operands);
  void SetValues(std::vector<double> values) { values_ = std::move(values); }
  bool IsComplete() const;
  // Set by each solve: the relationship could not be met with the others.
  void SetConflicting(bool conflicting) { conflicting_ = conflicting; }
  // The recompute pass whose solve took this relationship in; -1: none yet.
  int solvedInPass() const { return solvedInPass_; }
  void SetSolvedInPass(int pass) { solvedInPass_ = pass; }
  // Counts every change of any relationship's operands, so that what indexes
  // relationships by element knows when to look again.
  static std::uint64_t operandChanges() { return operandChanges_; }
  // How many fix relationships exist, filed or not: while there are none, no
  // key point is held fixed and nobody need ask each element.
  static std::uint64_t fixCount() { return fixCount_; }

 private:
  explicit Relationship(const RelationshipKindInfo& kind)
      : kind_(&kind), operands_(kind.operands, HeldOperand{{}, -1}), values_(kind.values, 0.0) {
    if (kind.kind == RelationshipKind::kFix) ++fixCount_;
  }
  ~Relationship() override {
    if (kind_->kind == RelationshipKind::kFix) --fixCount_;
  }
  bool Fits(std::size_t slot, const HeldOperand& operand) const;
  void TakeOperands(std::vector<HeldOperand> operands);

  inline static std::uint64_t operandChanges_ = 0;
  inline static std::uint64_t fixCount_ = 0;

  const RelationshipKindInfo* kind_;
  std::vector<HeldOperand> operands_;
  std::vector<double> values_;
  bool conflicting_ = false;
  int solvedInPass_ = -1;
};

// The relationship behind a COM pointer of any of its interfaces, or null.
Relationship* RelationshipOf(IUnknown* object);

// Whether a fix among the relationships holds the whole element in place.
bool IsWhollyFixed(std::span<Relationship* const> relationships, IUnknown* element);

}  // namespace host
