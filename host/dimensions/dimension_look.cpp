// A dimension's look read from its parameter block; the unit mode picks
// which member of each precision pair is in force.
#include "host/dimensions/dimension_look.h"

#include <algorithm>

namespace host {
namespace {

constexpr int kMostDecimals = 8;

// The fields a look reads, found by name once: a look is read each time a
// dimension is drawn, located or inferred from.
struct LookFields {
  const DimFieldLayout* height = DimFieldNamed("TextValue1");
  const DimFieldLayout* unitMode = DimFieldNamed("UnitMode");
  const DimFieldLayout* angular[2] = {DimFieldNamed("AngularPrecision1"), DimFieldNamed("AngularPrecision2")};
  const DimFieldLayout* linear[2] = {DimFieldNamed("LinearPrecision1"), DimFieldNamed("LinearPrecision2")};
  const DimFieldLayout* terminators[2] = {DimFieldNamed("Terminator1"), DimFieldNamed("Terminator2")};
};

}  // namespace

DimensionLook DimensionLookOf(const DimStyleBlock& parameters, DimensionKind kind) {
  static const LookFields fields;
  DimensionLook look;
  const double height = ReadDimNumber(parameters, *fields.height);
  if (height > 0.0) look.textHeight = height;
  const int pair = ReadDimNumber(parameters, *fields.unitMode) == 1 ? 0 : 1;
  const DimFieldLayout& precision = *(IsAngular(kind) ? fields.angular[pair] : fields.linear[pair]);
  look.decimals = std::clamp(static_cast<int>(ReadDimNumber(parameters, precision)) - 1, 0, kMostDecimals);
  for (int end = 0; end < 2; ++end) {
    look.terminators[end] = static_cast<int>(ReadDimNumber(parameters, *fields.terminators[end]));
  }
  return look;
}

}  // namespace host
