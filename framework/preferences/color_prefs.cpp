// Choosing between stored and system colours.
#include "framework/preferences/color_prefs.h"

#include <optional>

namespace {

// Answers a drawing colour by its index. The index picks a row of keys, and the row's switch,
// where it has one, decides whether the stored value is read or the default from PrefDefault
// stands. An index outside the table is turned away before the table is touched.
struct ColorKeys {
  PrefKey color;
  std::optional<PrefKey> useSystemColor;
};
// The position is the ColorKind value, so rows must keep that order: kHandleColor is 4 and finds
// Handle in the fifth row.
constexpr ColorKeys kColors[SkColorPrefs::kColorCount] = {
    {PrefKey::Sheet, PrefKey::SheetUseSysColor},
    {PrefKey::Highlight, std::nullopt},
    {PrefKey::Selected, std::nullopt},
    {PrefKey::Disabled, PrefKey::DisabledUseSysColor},
    {PrefKey::Handle, PrefKey::HandleUseSysColor},
    {PrefKey::GraphPaper, std::nullopt},
};

bool IsColor(int which) { return which >= 0 && which < SkColorPrefs::kColorCount; }

}  // namespace

SkColorPrefs::SkColorPrefs() : SkSectionPrefs(kFirstStore, kColorSection) {}

COLORREF SkColorPrefs::GetDefaultColor(int which) {
  return IsColor(which) ? static_cast<COLORREF>(PrefDefault(kColors[which].color)) : RGB(0, 0, 0);
}

HRESULT SkColorPrefs::GetUseSysColor(int which, LONG* use) {
  if (use == nullptr) return E_POINTER;
  if (!IsColor(which)) return E_INVALIDARG;
  if (!kColors[which].useSystemColor) {
    *use = 0;
    return S_OK;
  }
  return ReadKey(*kColors[which].useSystemColor, use);
}

HRESULT SkColorPrefs::GetColor(int which, COLORREF* color) {
  if (color == nullptr) return E_POINTER;
  if (!IsColor(which)) return E_INVALIDARG;
  // Starting at 1 means a switch left unwritten keeps the default.
  LONG useSystem = 1;
  GetUseSysColor(which, &useSystem);
  LONG value = static_cast<LONG>(GetDefaultColor(which));
  if (useSystem == 0) ReadKey(kColors[which].color, &value);
  *color = static_cast<COLORREF>(value);
  return S_OK;
}
