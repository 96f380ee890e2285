// Table-driven reading and writing of option keys.
#include "framework/preferences/section_prefs.h"

#include <cmath>
#include <type_traits>

#include "platform/win32/system_colors.h"

namespace {

// Moves option values between callers and the store, with the key's table row supplying the
// section, name, type, default and range. The ReadKey and WriteKey overloads lead into one Read
// and one Write template, which refuse a value type that does not match the row before AccessValue
// is called. Read puts in the default first and clamps afterwards, while Write clamps before
// storing.
template <class Value>
bool HoldsType(VARTYPE type) {
  if constexpr (std::is_same_v<Value, LONG>) return type == VT_BOOL || type == VT_I4;
  if constexpr (std::is_same_v<Value, SHORT>) return type == VT_I2;
  return type == VT_R8;
}

}  // namespace

double PrefDefault(PrefKey key) {
  const PrefKeyInfo& info = PrefKeyOf(key);
  return info.systemColor >= 0 ? static_cast<double>(GetSysColor(info.systemColor)) : info.fallback;
}

SkSectionPrefs::SkSectionPrefs(int level, const char* section) {
  SetSectionName(section);
  Open(level);
}

template <class Value>
HRESULT SkSectionPrefs::Read(PrefKey key, Value* value) {
  if (value == nullptr) return E_POINTER;
  const PrefKeyInfo& info = PrefKeyOf(key);
  if (!HoldsType<Value>(info.type)) return E_INVALIDARG;
  // Starts from the caller's value, which therefore survives when AccessValue succeeds without
  // filling the buffer.
  Value read = *value;
  if (FAILED(AccessValue(info.section, info.key, info.type, &read, 0))) read = static_cast<Value>(PrefDefault(key));
  // A stored infinity or NaN would carry into every point computed from it.
  if constexpr (std::is_same_v<Value, double>) {
    if (!std::isfinite(read)) read = PrefDefault(key);
  }
  // Comes after the default is chosen, so stored and default values obey the same range: a stored
  // ToleranceZone of 40 reads as 12.
  if (info.clampOnRead) read = static_cast<Value>(ClampPrefValue(info, read));
  *value = read;
  return S_OK;
}

template <class Value>
HRESULT SkSectionPrefs::Write(PrefKey key, Value value) {
  const PrefKeyInfo& info = PrefKeyOf(key);
  if (!HoldsType<Value>(info.type)) return E_INVALIDARG;
  if (info.clampOnWrite) value = static_cast<Value>(ClampPrefValue(info, value));
  return AccessValue(info.section, info.key, info.type, &value, 1);
}

HRESULT SkSectionPrefs::ReadKey(PrefKey key, LONG* value) { return Read(key, value); }
HRESULT SkSectionPrefs::ReadKey(PrefKey key, SHORT* value) { return Read(key, value); }
HRESULT SkSectionPrefs::ReadKey(PrefKey key, double* value) { return Read(key, value); }
HRESULT SkSectionPrefs::WriteKey(PrefKey key, LONG value) { return Write(key, value); }
HRESULT SkSectionPrefs::WriteKey(PrefKey key, SHORT value) { return Write(key, value); }
HRESULT SkSectionPrefs::WriteKey(PrefKey key, double value) { return Write(key, value); }
