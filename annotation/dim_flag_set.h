// DimFlagSet: for each change triplet of the dimension parameters, whether
// every selected dimension has the field, whether they all hold one value,
// and whether the user changed it in the parameter sheet.
#pragma once

#include <array>
#include <cstdint>

struct DimFlagTriplet {
  std::int32_t applicable = 0;
  std::int32_t uniform = 0;
  std::int32_t changed = 0;
};

struct DimFlagSet {
  static constexpr int kTriplets = 77;
  std::array<DimFlagTriplet, kTriplets> triplets{};

  DimFlagTriplet& operator[](int index) { return triplets[static_cast<std::size_t>(index)]; }
  const DimFlagTriplet& operator[](int index) const { return triplets[static_cast<std::size_t>(index)]; }
};

// A control's change: with a flag set the triplet becomes uniform and
// changed; a null set (the current style) marks nothing.
inline void MarkDimChanged(DimFlagSet* flags, int triplet) {
  if (flags == nullptr || triplet < 0 || triplet >= DimFlagSet::kTriplets) return;
  (*flags)[triplet].uniform = 1;
  (*flags)[triplet].changed = 1;
}

// Whether a field gated by the triplet is exchanged with its control.
inline bool DimFieldExchanged(const DimFlagSet* flags, int triplet) {
  return flags == nullptr || (*flags)[triplet].uniform != 0;
}
