// The options the section accessors keep: one table of every key with its
// section, value type, default and range, which the accessors read instead
// of spelling keys and defaults themselves.
#pragma once

#include "platform/com/variant.h"

enum class PrefKey {
  ShowRelationshipOnPause,
  ToleranceZone,
  IntentZone,
  ConstraintDisplay,
  LastActivePage,
  SheetUseSysColor,
  DisabledUseSysColor,
  HandleUseSysColor,
  Sheet,
  Highlight,
  Selected,
  Disabled,
  Handle,
  GraphPaper,
  RecognizeLine,
  RecognizeArc,
  RecognizeCircle,
  RecognizeRectangle,
  AdjustMode,
  SmoothMode,
  PinRunFlags,
  StepValue,
  XLockValue,
  YLockValue,
  Rotation,
  TargetX,
  TargetY,
  AutoDimenKeyinValues,
};

// The sections of the accessors.
inline constexpr const char* kRelationSection = "Kestrova";
inline constexpr const char* kSmartConstrsSection = "SmartConstrs";
inline constexpr const char* kColorSection = "Options-Color";
inline constexpr const char* kFreeSketchSection = "Options-FreeSketch";
inline constexpr const char* kPrecisionSection = "Precision";
inline constexpr const char* kGeneralSection = "Options-General";

struct PrefKeyInfo {
  PrefKey id;
  const char* section;
  const char* key;
  VARTYPE type;     // VT_BOOL, VT_I2, VT_I4 or VT_R8
  double fallback;  // the default when the value is missing or of another type
  int systemColor;  // >= 0: the default is this system colour instead
  double low;       // the range the value is clamped to
  double high;
  bool clampOnRead;
  bool clampOnWrite;
};

const PrefKeyInfo& PrefKeyOf(PrefKey key);
// The value clamped to the key's range.
double ClampPrefValue(const PrefKeyInfo& info, double value);
