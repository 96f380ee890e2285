// A dimension's look read from its parameter block; the unit mode picks
// which member of each precision pair is in force.
#include "host/dimensions/dimension_look.h"

#include <algorithm>

namespace host {
namespace {

constexpr int kMostDecimals = 8;

double Field(const DimStyleBlock& parameters, const char* name) {
  return ReadDimNumber(parameters, *DimFieldNamed(name));
}

}  // namespace

DimensionLook DimensionLookOf(const DimStyleBlock& parameters, DimensionKind kind) {
  DimensionLook look;
  const double height = Field(parameters, "TextValue1");
  if (height > 0.0) look.textHeight = height;
  const bool first = Field(parameters, "UnitMode") == 1;
  const char* precision = IsAngular(kind) ? (first ? "AngularPrecision1" : "AngularPrecision2")
                                          : (first ? "LinearPrecision1" : "LinearPrecision2");
  look.decimals = std::clamp(static_cast<int>(Field(parameters, precision)) - 1, 0, kMostDecimals);
  look.terminators[0] = static_cast<int>(Field(parameters, "Terminator1"));
  look.terminators[1] = static_cast<int>(Field(parameters, "Terminator2"));
  return look;
}

}  // namespace host
