// Gathering the selected dimensions' common values: the first dimension sets
// each, every further one blanks what it does not share.
#include "annotation/dim_selection_values.h"

#include <cmath>

#include "host/comkit/com_object.h"
#include "host/dimensions/iz_dimension.h"
#include "host/dimensions/iz_dimension_properties.h"
#include "host/vecmath/tolerance.h"
#include "platform/com/bstr.h"

namespace {

// Reduces a set of dimensions to the values they have in common. GatherDimensionValues reads each
// dimension into a Read; TakeFirst seeds the result from the first, and BlankWhatDiffers compares
// each later one with what is left. Blanking goes one way: a value once blanked is not filled
// again by a later dimension. The precision number functions choose the parameter field from
// class, format and unit mode, so those three must be known before a precision is read.
constexpr LONG kTolerancesShown = 2;
constexpr LONG kClassShown = 3;
constexpr LONG kLimitsShown = 4;
constexpr int kAngularDegreesFormat = 1;
constexpr int kSecondUnitMode = 2;

bool ShowsTolerances(LONG displayType) { return displayType == kTolerancesShown || displayType == kLimitsShown; }

// The member pointer lets one helper serve all the text getters. A failed call leaves text as it
// was; a null string counts as empty.
HRESULT ReadText(IZDimension* dimension, HRESULT (IZDimension::*get)(BSTR*), std::string* text) {
  BSTR read = nullptr;
  const HRESULT result = (dimension->*get)(&read);
  if (FAILED(result)) return result;
  *text = read != nullptr ? platform::Utf16ToUtf8(std::u16string_view(read, SysStringLen(read))) : "";
  SysFreeString(read);
  return S_OK;
}

HRESULT ReadInt(IZDimensionProperties* properties, LONG number, int* value) {
  double read = 0.0;
  const HRESULT result = properties->GetNumber(number, &read);
  // Numbers arrive as doubles, so they are rounded: 2.9999999 becomes 3, where a plain cast would
  // give 2.
  if (SUCCEEDED(result)) *value = static_cast<int>(std::lround(read));
  return result;
}

// The order must follow DimAffix, since the same index picks the getter here and the slot in
// affixes.
constexpr HRESULT (IZDimension::*kAffixGetters[kDimAffixCount])(BSTR*) = {
    &IZDimension::GetPrefix, &IZDimension::GetSuffix, &IZDimension::GetSuperfix, &IZDimension::GetSubfix};

// One dimension's values, read as the first one's are.
struct Read {
  LONG displayType = 1;
  SHORT subType = 0;
  double value = 0.0;
  BOOL jog = FALSE;
  BOOL driving = FALSE;
  bool hasOverride = false;
  int styleFlag = 0;
  std::string upper, lower, toleranceClass;
  int format = -1, unitMode = -1, precision = -1;
  std::array<std::string, kDimAffixCount> affixes;
};

// result carries the first failure through the chain, and each later call is skipped once it is
// set.
HRESULT ReadDimension(IZDimension* dimension, IZDimensionProperties* properties, Read* read) {
  HRESULT result = dimension->GetDisplayType(&read->displayType);
  if (SUCCEEDED(result)) result = dimension->GetSubType(&read->subType);
  if (SUCCEEDED(result)) result = dimension->GetValue(&read->value);
  if (SUCCEEDED(result)) result = dimension->GetJog(&read->jog);
  if (SUCCEEDED(result)) result = dimension->GetDriving(&read->driving);
  std::string overrideText;
  if (SUCCEEDED(result)) result = ReadText(dimension, &IZDimension::GetOverrideText, &overrideText);
  read->hasOverride = !overrideText.empty();
  if (SUCCEEDED(result)) result = ReadInt(properties, kDimReadStyleFlag, &read->styleFlag);
  // Only the texts that the display type shows are read; the others stay empty.
  if (SUCCEEDED(result) && ShowsTolerances(read->displayType)) {
    result = ReadText(dimension, &IZDimension::GetUpperTolerance, &read->upper);
    if (SUCCEEDED(result)) result = ReadText(dimension, &IZDimension::GetLowerTolerance, &read->lower);
  } else if (SUCCEEDED(result) && read->displayType == kClassShown) {
    result = ReadText(dimension, &IZDimension::GetToleranceClass, &read->toleranceClass);
  }
  const int angularClass = IsAngularSubType(read->subType) ? kDimClassAngular : kDimClassLinear;
  if (SUCCEEDED(result)) {
    result = ReadInt(properties, angularClass == kDimClassAngular ? kDimReadAngularFormat : kDimReadLinearFormat,
                     &read->format);
  }
  // The unit mode is read for every format, so that an angle's precision
  // list always has its pair to choose from.
  if (SUCCEEDED(result)) result = ReadInt(properties, kDimReadUnitMode, &read->unitMode);
  // Precision comes last because the format and unit mode just read decide which field holds it.
  if (SUCCEEDED(result)) {
    result = ReadInt(properties, DimPrecisionReadNumber(angularClass, read->format, read->unitMode), &read->precision);
  }
  for (int affix = 0; SUCCEEDED(result) && affix < kDimAffixCount; ++affix) {
    result = ReadText(dimension, kAffixGetters[affix], &read->affixes[static_cast<std::size_t>(affix)]);
  }
  return result;
}

void TakeFirst(const Read& read, DimSelectionValues* values) {
  values->displayType = read.displayType;
  values->toleranceCommon = ShowsTolerances(read.displayType) ? 1 : 0;
  values->classCommon = read.displayType == kClassShown ? 1 : 0;
  values->subType = read.subType;
  values->angularClass = IsAngularSubType(read.subType) ? kDimClassAngular : kDimClassLinear;
  values->value = read.value;
  values->jog = read.jog ? 1 : 0;
  values->driving = read.driving ? 1 : 0;
  values->overrideShown = !read.driving && read.hasOverride ? 1 : 0;
  values->styleFlag = static_cast<SHORT>(read.styleFlag);
  values->upperTolerance = read.upper;
  values->lowerTolerance = read.lower;
  values->toleranceClass = read.toleranceClass;
  values->format = read.format;
  values->unitMode = read.unitMode;
  values->precision = read.precision;
  values->affixes = read.affixes;
}

void BlankWhatDiffers(const Read& read, DimSelectionValues* values) {
  // Both flags are settled before the tolerance texts below, which are compared only while their
  // flag holds. Display types 2 and 4 together keep toleranceCommon at 1; 2 and 3 clear it.
  if (values->toleranceCommon != 0 && !ShowsTolerances(read.displayType)) values->toleranceCommon = 0;
  if (values->classCommon != 0 && read.displayType != kClassShown) values->classCommon = 0;
  const int readClass = IsAngularSubType(read.subType) ? kDimClassAngular : kDimClassLinear;
  // Sub-types 3 and 7 differ, so subType becomes 0, but both are angular and the class stays.
  // Sub-types 3 and 1 make the class mixed as well.
  if (read.subType != values->subType) {
    values->subType = 0;
    if (readClass != values->angularClass) values->angularClass = kDimClassMixed;
  }
  if (std::abs(read.value - values->value) > GetDistanceTolerance()) values->value = 0.0;
  // 1 survives only if each dimension has it, so 0 means either none or some. The same holds for
  // driving.
  if ((read.jog ? 1 : 0) != values->jog) values->jog = 0;
  if ((read.driving ? 1 : 0) != values->driving) values->driving = 0;
  if (read.styleFlag != values->styleFlag) values->styleFlag = 0;
  // A driving dimension has no say here; one that is not driving and has no override text clears
  // the flag.
  if (!read.driving && values->overrideShown != 0 && !read.hasOverride) values->overrideShown = 0;
  // Once the flag is 0 the texts are no longer compared and may keep old content, so read them
  // only while it is 1.
  if (values->toleranceCommon != 0) {
    if (read.upper != values->upperTolerance) values->upperTolerance.clear();
    if (read.lower != values->lowerTolerance) values->lowerTolerance.clear();
  } else if (values->classCommon != 0 && read.toleranceClass != values->toleranceClass) {
    values->toleranceClass.clear();
  }
  for (std::size_t affix = 0; affix < values->affixes.size(); ++affix) {
    if (read.affixes[affix] != values->affixes[affix]) values->affixes[affix].clear();
  }
  // From the second dimension on, only an all-angular set can keep a format and precision; a
  // linear or mixed one gets -1 for both.
  if (values->angularClass != kDimClassAngular) {
    values->format = -1;
    values->precision = -1;
  } else if (values->format == kAngularDegreesFormat || read.format == kAngularDegreesFormat) {
    if (read.format != values->format) {
      values->format = -1;
    } else if (read.precision != values->precision) {
      values->precision = -1;
    }
  } else if (read.unitMode != values->unitMode) {
    values->format = -1;
  } else if (read.precision != values->precision) {
    values->precision = -1;
  }
}

}  // namespace

bool IsAngularSubType(SHORT subType) { return subType == 3 || subType == 7; }

// An angle in format 1 reads field 18 whatever its unit mode. In another format, unit mode 2 reads
// 22 and any other mode, -1 included, reads 20. Linear dimensions read 14 or 12 by the same test.
LONG DimPrecisionReadNumber(int angularClass, int format, int unitMode) {
  if (angularClass == kDimClassAngular) {
    if (format == kAngularDegreesFormat) return kDimReadAngularPrecision;
    return unitMode == kSecondUnitMode ? kDimReadAngularPrecision2 : kDimReadAngularPrecision1;
  }
  return unitMode == kSecondUnitMode ? kDimReadLinearPrecision2 : kDimReadLinearPrecision1;
}

// Has to branch exactly as DimPrecisionReadNumber does, or a precision would be written to a
// different field than it was read from. Each write number is one below its read number, such as
// 13 for 14.
LONG DimPrecisionWriteNumber(int angularClass, int format, int unitMode) {
  if (angularClass == kDimClassAngular) {
    if (format == kAngularDegreesFormat) return kDimWriteAngularPrecision;
    return unitMode == kSecondUnitMode ? kDimWriteAngularPrecision2 : kDimWriteAngularPrecision1;
  }
  return unitMode == kSecondUnitMode ? kDimWriteLinearPrecision2 : kDimWriteLinearPrecision1;
}

HRESULT GatherDimensionValues(std::span<IUnknown* const> elements, DimSelectionValues* values) {
  if (values == nullptr) return E_POINTER;
  *values = DimSelectionValues{};
  for (IUnknown* element : elements) {
    const auto dimension = host::QueryPtr<IZDimension>(element);
    const auto properties = host::QueryPtr<IZDimensionProperties>(element);
    if (!dimension || !properties) continue;
    Read read;
    const HRESULT result = ReadDimension(dimension.Get(), properties.Get(), &read);
    if (FAILED(result)) return result;
    // The count rises only for real dimensions, so skipped elements ahead of the first do not
    // matter. A non-dimension followed by dimensions of 5.0 and 7.0 gives count 2 and value 0.0.
    if (values->dimensionCount++ == 0) {
      TakeFirst(read, values);
    } else {
      BlankWhatDiffers(read, values);
    }
  }
  return S_OK;
}
