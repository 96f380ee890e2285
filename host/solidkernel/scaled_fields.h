// Which fields of which entity types carry lengths: positions, vectors whose
// length means something, radii. One table, read by the transform; a type
// that is not in it, and is not an attribute, cannot be scaled.
#pragma once

#include <optional>
#include <span>
#include <string_view>

// One step over a geometry record's data fields, in order.
enum class FieldStep {
  kPosition,          // three numbers, scaled
  kVector,            // three numbers whose length is a length, scaled
  kDirection,         // three numbers of a unit vector, kept
  kLength,            // one number, scaled
  kPlain,             // one number without unit (a ratio, a sine), kept
  kOptionalInterval,  // a parameter range, absent or two bounds (I, or F and a number), kept
  kLengthInterval,    // a parameter range measured in length: finite bounds scaled
};

// The steps of a geometry type by its most derived name; none for a type
// without such fields.
std::optional<std::span<const FieldStep>> ScaledFieldsOf(std::string_view typeName);

// Types whose records hold only references and flags: nothing to scale.
bool HasNoLengths(std::string_view typeChain);
