// What a dimension's text shows: its value with prefix and suffix, the
// superfix above and the subfix below, and what its display type adds
// (tolerances, the class, the limits, a frame or parentheses).
#pragma once

#include <string>
#include <vector>

#include "host/dimensions/dimension_look.h"
#include "host/dimensions/dimension_placement.h"
#include "host/elements/element_base.h"

namespace host {

inline constexpr LONG kFirstDisplayType = 1;  // nominal
inline constexpr LONG kLastDisplayType = 7;   // framed twice

struct DimensionTexts {
  std::string prefix;
  std::string suffix;
  std::string superfix;
  std::string subfix;
  std::string upperTolerance;
  std::string lowerTolerance;
  std::string toleranceClass;
  std::string overrideText;
  LONG displayType = kFirstDisplayType;
};

// The line the value stands on, the value with at most `decimals` decimals.
std::string DimensionMainText(const Measurement& measurement, const DimensionTexts& texts, int decimals);
// The main line first, then what stands above and below it, at the look's height.
std::vector<ElementLabel> DimensionLabels(const Measurement& measurement, const DimensionPlacement& placement,
                                          const DimensionTexts& texts, const DimensionLook& look);
// The frames of display types 5 and 7 around the main line.
std::vector<OwnedCurve> DimensionFrames(const Measurement& measurement, const DimensionPlacement& placement,
                                        const DimensionTexts& texts, const DimensionLook& look);

}  // namespace host
