// SkOperandEnum: the operands of a relation a command registers with the
// inference engine, each an element (counted) and one of its key points.
#pragma once

#include "framework/inference/relation_enum.h"
#include "host/solve/iz_enum_operands.h"

struct OperandHolding {
  static void Hold(RelationOperand& operand) {
    if (operand.element != nullptr) operand.element->AddRef();
  }
  static void Drop(RelationOperand& operand) {
    if (operand.element != nullptr) operand.element->Release();
  }
};

// Built with one reference, its creator's.
class SkOperandEnum final : public RelationEnum<IZEnumOperands, RelationOperand, OperandHolding> {
 public:
  SkOperandEnum() = default;

  // Appends the operand, counting its element.
  HRESULT Add(const RelationOperand& operand) { return AddItem(operand); }
  HRESULT Clone(IZEnumOperands** copy) override { return CloneInto<SkOperandEnum>(copy); }

 private:
  friend class RelationEnum<IZEnumOperands, RelationOperand, OperandHolding>;
  ~SkOperandEnum() override = default;
};
