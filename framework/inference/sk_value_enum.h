// SkValueEnum: the numbers of a relation a command registers with the
// inference engine (a length, an angle, a point's coordinates).
#pragma once

#include "framework/inference/relation_enum.h"
#include "host/inference/iz_enum_values.h"

struct ValueHolding {
  static void Hold(double&) {}
  static void Drop(double&) {}
};

// Built with one reference, its creator's.
class SkValueEnum final : public RelationEnum<IZEnumValues, double, ValueHolding> {
 public:
  SkValueEnum() = default;

  HRESULT Add(double value) { return AddItem(value); }
  // Without any value the fetched count is left as it was.
  HRESULT Next(ULONG count, double* values, ULONG* fetched) override {
    if (count != 0 && !HasList()) return S_FALSE;
    return RelationEnum::Next(count, values, fetched);
  }
  HRESULT Clone(IZEnumValues** copy) override { return CloneInto<SkValueEnum>(copy); }

 private:
  friend class RelationEnum<IZEnumValues, double, ValueHolding>;
  ~SkValueEnum() override = default;
};
