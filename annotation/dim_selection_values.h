// What the modify dimension command shows for the selected dimensions: each
// value they share, blanked where they differ, gathered on its own so that
// the rules of blanking can be checked without a ribbon.
#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/com/unknown.h"

// The parameter block's fields the command reads and writes, by the read
// and write numbers of IZDimensionProperties.
inline constexpr LONG kDimReadLinearFormat = 6;
inline constexpr LONG kDimReadUnitMode = 8;
inline constexpr LONG kDimReadLinearPrecision1 = 12;
inline constexpr LONG kDimReadLinearPrecision2 = 14;
inline constexpr LONG kDimReadAngularFormat = 16;
inline constexpr LONG kDimReadAngularPrecision = 18;
inline constexpr LONG kDimReadAngularPrecision1 = 20;
inline constexpr LONG kDimReadAngularPrecision2 = 22;
inline constexpr LONG kDimReadStyleFlag = 126;
inline constexpr LONG kDimWriteLinearPrecision1 = 11;
inline constexpr LONG kDimWriteLinearPrecision2 = 13;
inline constexpr LONG kDimWriteAngularPrecision = 17;
inline constexpr LONG kDimWriteAngularPrecision1 = 19;
inline constexpr LONG kDimWriteAngularPrecision2 = 21;
inline constexpr LONG kDimWriteStyleFlag = 125;

inline constexpr int kDimClassMixed = 0;
inline constexpr int kDimClassAngular = 1;
inline constexpr int kDimClassLinear = 2;

// Affixes in the order the affix dialog has them.
enum DimAffix { kDimPrefix, kDimSuffix, kDimSuperfix, kDimSubfix, kDimAffixCount };

struct DimSelectionValues {
  int dimensionCount = 0;
  int angularClass = kDimClassMixed;
  SHORT subType = 0;  // 0 mixed
  double value = 0.0;  // 0 mixed
  SHORT driving = 0;
  LONG displayType = 1;  // the first dimension's
  int format = -1;  // -1 mixed or not read
  int unitMode = -1;
  int precision = -1;
  SHORT styleFlag = 0;
  SHORT jog = 0;
  int overrideShown = 0;  // the value shows as an overriding text
  std::string upperTolerance;
  std::string lowerTolerance;
  std::string toleranceClass;
  int toleranceCommon = 0;  // every display type shows both tolerances
  int classCommon = 0;      // every display type shows the class
  std::array<std::string, kDimAffixCount> affixes;
};

// Whether the sub-type measures an angle (an angle, an arc's sweep).
bool IsAngularSubType(SHORT subType);
// The precision field the class, format and unit mode read or write.
LONG DimPrecisionReadNumber(int angularClass, int format, int unitMode);
LONG DimPrecisionWriteNumber(int angularClass, int format, int unitMode);

// Elements that are not dimensions are skipped; none at all blanks every
// value. The first failing call ends the gathering with its result.
HRESULT GatherDimensionValues(std::span<IUnknown* const> elements, DimSelectionValues* values);
