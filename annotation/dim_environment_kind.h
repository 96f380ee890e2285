// Which pages the dimension parameter sheet shows: the environment kind the
// running environment's "DimensionRibbon" registry value names.
#pragma once

#include <string_view>

#include "platform/com/hresult.h"

// Which pages the parameter sheet shows.
enum DimEnvironmentKind : int {
  kDimDetail = 0,
  kDimPeln = 1,
  kDimPart = 2,
  kDimOtherEnvironment = 3,
  kDimMdraft = 4,
  kDimAdraft = 5,
};

// Compared exactly: "PELN" 1, "DETAIL" 0, "PART" 2, "MDRAFT" 4, "ADRAFT" 5,
// anything else 3.
int DimEnvironmentKindNamed(std::string_view value);
// 3 without an application, key or text value; only a failure to ask the
// application is answered.
HRESULT ReadDimEnvironmentKind(int* kind);
