// The placement settings as one table of key, control and field.
#include "annotation/dim_placement_settings.h"

#include <memory>

#include "framework/preferences/pref_accessor.h"

namespace {

// Moves the placement settings between a struct and the preference store, in the direction that
// write gives. Two tables drive it, one for numbers and booleans and one for texts, so a new
// setting needs a field and a row. A setting tied to a ribbon control is exchanged only if
// hasControl confirms that control.
constexpr const char* kSection = "Dimension";
// Marks a text that depends on no control; it is tested before hasControl, which is therefore not
// asked about 0.
constexpr int kAlways = 0;

struct FlagSetting {
  const char* key;
  int control;
  LONG DimPlacementSettings::*field;
  bool isBool;  // else a 32-bit number
};

struct TextSetting {
  const char* key;
  int control;
  std::string DimPlacementSettings::*field;
};

// clang-format off
constexpr FlagSetting kNumbers[] = {
    // key            control  field                                   boolean
    {"Driving",       1228,    &DimPlacementSettings::driving,         true},
    {"Jog",           1248,    &DimPlacementSettings::jog,             true},
    {"CoordJog",      1309,    &DimPlacementSettings::coordJog,        true},
    {"Axis",          1310,    &DimPlacementSettings::axis,            false},
    {"DisplayType",   1209,    &DimPlacementSettings::displayType,     false},
};

// The tolerance texts share control 1209 with DisplayType, so they are exchanged only where the
// display type can be chosen.
constexpr TextSetting kTexts[] = {
    {"UpperTolerance", 1209,     &DimPlacementSettings::upperTolerance},
    {"LowerTolerance", 1209,     &DimPlacementSettings::lowerTolerance},
    {"ToleranceClass", 1209,     &DimPlacementSettings::toleranceClass},
    {"Prefix",         kAlways,  &DimPlacementSettings::prefix},
    {"Suffix",         kAlways,  &DimPlacementSettings::suffix},
    {"Superfix",       kAlways,  &DimPlacementSettings::superfix},
    {"Subfix",         kAlways,  &DimPlacementSettings::subfix},
};
// clang-format on

}  // namespace

HRESULT ExchangeDimPlacementSettings(DimPlacementSettings* settings, const std::function<bool(int)>& hasControl,
                                     bool write) {
  if (settings == nullptr) return E_POINTER;
  SkPrefAccessor preferences;
  if (const HRESULT opened = preferences.Open(SkPrefAccessor::kFirstStore); FAILED(opened)) return opened;
  // The fallbacks come from the struct's own initializers, so a default is changed in one place.
  const DimPlacementSettings defaults;
  for (const FlagSetting& setting : kNumbers) {
    LONG& value = settings->*setting.field;
    if (!hasControl(setting.control)) {
      // Without control 1310, reading sets axis to 1 whatever the store holds, and writing leaves
      // the stored value alone.
      if (!write) value = defaults.*setting.field;
      continue;
    }
    if (write) {
      if (setting.isBool) {
        preferences.SetBool(kSection, setting.key, value);
      } else {
        preferences.SetLong(kSection, setting.key, value);
      }
      continue;
    }
    LONG read = 0;
    const HRESULT got = setting.isBool ? preferences.GetBool(kSection, setting.key, &read)
                                       : preferences.GetLong(kSection, setting.key, &read);
    value = SUCCEEDED(got) ? read : defaults.*setting.field;
  }
  for (const TextSetting& setting : kTexts) {
    // Unlike a number, a skipped text is not reset on reading, so a reused struct keeps its old
    // text.
    if (setting.control != kAlways && !hasControl(setting.control)) continue;
    std::string& text = settings->*setting.field;
    if (write) {
      preferences.SetString(kSection, setting.key, text.c_str());
      continue;
    }
    char* read = nullptr;
    if (SUCCEEDED(preferences.GetString(kSection, setting.key, &read)) && read != nullptr) {
      // The buffer is the caller's to free with delete[]. Taking ownership before the copy frees
      // it even if the assignment throws.
      const std::unique_ptr<char[]> owned(read);
      text = read;
    }
  }
  return S_OK;
}
