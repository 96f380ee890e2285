// SkSectionPrefs: the common part of the section accessors. It opens its
// store on construction and reads and writes the keys of the option table,
// giving the key's default when a read fails and clamping to its range.
#pragma once

#include <string>

#include "framework/preferences/pref_accessor.h"
#include "framework/preferences/pref_keys.h"

class SkSectionPrefs : public SkPrefAccessor {
 public:
  const std::string& sectionName() const { return sectionName_; }

 protected:
  SkSectionPrefs(int level, const char* section);

  // Reads answer S_OK: a failed read gives the key's default. An accessor
  // that could not be opened leaves the caller's value, only clamped.
  // LONG for VT_BOOL and VT_I4 keys, SHORT for VT_I2, double for VT_R8.
  HRESULT ReadKey(PrefKey key, LONG* value);
  HRESULT ReadKey(PrefKey key, SHORT* value);
  HRESULT ReadKey(PrefKey key, double* value);
  HRESULT WriteKey(PrefKey key, LONG value);
  HRESULT WriteKey(PrefKey key, SHORT value);
  HRESULT WriteKey(PrefKey key, double value);

  void SetSectionName(const char* name) { sectionName_ = name != nullptr ? name : ""; }

 private:
  template <class Value>
  HRESULT Read(PrefKey key, Value* value);
  template <class Value>
  HRESULT Write(PrefKey key, Value value);

  std::string sectionName_;
};

// The key's default: its table value, or the system colour it names.
double PrefDefault(PrefKey key);
