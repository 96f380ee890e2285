// The table of option keys.
#include "framework/preferences/pref_keys.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "platform/win32/system_colors.h"

namespace {

// Holds the constant table behind the option keys and the two functions that read it. PrefKeyOf
// uses the key's own number as the row index, so the order of the rows is part of the contract,
// and a compile-time check guards it. ClampPrefValue applies the range of whichever row it is
// given and leaves it to the caller to honour the row's two clamp flags. Nothing here changes at
// run time. An infinite bound marks a side without a limit, so one clamp serves bounded and
// unbounded keys alike.
constexpr double kAny = std::numeric_limits<double>::infinity();
// Negative because system colour indexes start at 0: PrefDefault takes a value of 0 or more as a
// colour to look up and falls back to the row's own default for this one.
constexpr int kNoSystemColor = -1;

// Zones are locate apertures in pixels; the pinpoint step is never negative.
// clang-format off
constexpr PrefKeyInfo kKeys[] = {
  // id                               section               key                        type     default    system colour    low    high  read   write
  {PrefKey::ShowRelationshipOnPause, kRelationSection,   "ShowRelationshipOnPause", VT_BOOL, 0,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::ToleranceZone,           kRelationSection,   "ToleranceZone",           VT_I4,   4,        kNoSystemColor,  3,     12,   true,  true},
  {PrefKey::IntentZone,              kRelationSection,   "IntentZone",              VT_I4,   7,        kNoSystemColor,  3,     12,   true,  true},
  {PrefKey::ConstraintDisplay,       kRelationSection,   "ConstraintDisplay",       VT_BOOL, 1,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::LastActivePage,          kRelationSection,   "LastActivePage",          VT_I4,   0,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::SheetUseSysColor,        kColorSection,      "SheetUseSysColor",        VT_BOOL, 1,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::DisabledUseSysColor,     kColorSection,      "DisabledUseSysColor",     VT_BOOL, 1,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::HandleUseSysColor,       kColorSection,      "HandleUseSysColor",       VT_BOOL, 1,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::Sheet,                   kColorSection,      "Sheet",                   VT_I4,   0,        COLOR_WINDOW,    -kAny, kAny, false, false},
  {PrefKey::Highlight,               kColorSection,      "Highlight",               VT_I4,   255,      kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::Selected,                kColorSection,      "Selected",                VT_I4,   128,      kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::Disabled,                kColorSection,      "Disabled",                VT_I4,   0,        COLOR_GRAYTEXT,  -kAny, kAny, false, false},
  {PrefKey::Handle,                  kColorSection,      "Handle",                  VT_I4,   0,        COLOR_WINDOWTEXT,-kAny, kAny, false, false},
  {PrefKey::GraphPaper,              kColorSection,      "GraphPaper",              VT_I4,   0xC0C0C0, kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::RecognizeLine,           kFreeSketchSection, "RecognizeLine",           VT_BOOL, 1,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::RecognizeArc,            kFreeSketchSection, "RecognizeArc",            VT_BOOL, 1,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::RecognizeCircle,         kFreeSketchSection, "RecognizeCircle",         VT_BOOL, 1,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::RecognizeRectangle,      kFreeSketchSection, "RecognizeRectangle",      VT_BOOL, 1,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::AdjustMode,              kFreeSketchSection, "AdjustMode",              VT_I4,   1,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::SmoothMode,              kFreeSketchSection, "SmoothMode",              VT_I4,   1,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::PinRunFlags,             kPrecisionSection,  "PinRunFlags",             VT_I2,   0,        kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::StepValue,               kPrecisionSection,  "StepValue",               VT_R8,   0.0254,   kNoSystemColor,  0,     kAny, false, true},
  {PrefKey::XLockValue,              kPrecisionSection,  "XLockValue",              VT_R8,   -1.0,     kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::YLockValue,              kPrecisionSection,  "YLockValue",              VT_R8,   -1.0,     kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::Rotation,                kPrecisionSection,  "Rotation",                VT_R8,   0.0,      kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::TargetX,                 kPrecisionSection,  "TargetX",                 VT_R8,   0.0,      kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::TargetY,                 kPrecisionSection,  "TargetY",                 VT_R8,   0.0,      kNoSystemColor,  -kAny, kAny, false, false},
  {PrefKey::AutoDimenKeyinValues,    kGeneralSection,    "AutoDimenKeyinValues",    VT_BOOL, 0,        kNoSystemColor,  -kAny, kAny, false, false},
};
// clang-format on

constexpr bool TableFollowsTheKeys() {
  // Compares each row's id with its position. ToleranceZone has the number 1 and so must be the
  // second row; if it changed places with IntentZone, the check would fail at i = 1, where the id
  // would be 2.
  for (std::size_t i = 0; i < std::size(kKeys); ++i) {
    if (static_cast<std::size_t>(kKeys[i].id) != i) return false;
  }
  return true;
}
// The loop sees only the rows that exist, so a row missing at the end would pass it; the size test
// catches that. AutoDimenKeyinValues is number 27, which asks for 28 rows. It has to stay the last
// enumerator, or this line must name the new last one.
static_assert(TableFollowsTheKeys() && std::size(kKeys) == static_cast<std::size_t>(PrefKey::AutoDimenKeyinValues) + 1,
              "one row per key, in the order of PrefKey");

}  // namespace

// Indexes without a range check, so the key must be one of the named enumerators. The reference
// points into the constant table and stays valid for the life of the program.
const PrefKeyInfo& PrefKeyOf(PrefKey key) { return kKeys[static_cast<std::size_t>(key)]; }

// For ToleranceZone, with a range of 3 to 12, a value of 20 gives 12, 1 gives 3 and 7 stays 7.
// StepValue has only a lower limit, so -0.5 gives 0 and no finite step is too large. A row's low
// must not exceed its high, as std::clamp requires.
double ClampPrefValue(const PrefKeyInfo& info, double value) { return std::clamp(value, info.low, info.high); }
