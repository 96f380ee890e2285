// The typed values of one preference section or of a document's preference
// set, in the order they were first written: both interfaces read and write
// values the same way, so they share this list.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/variant.h"

namespace host {

// The value types a preference keeps with their type.
bool IsPreferenceType(VARTYPE type);

class PreferenceValues {
 public:
  struct Entry {
    std::u16string key;
    VARIANT value;
  };

  PreferenceValues() = default;
  PreferenceValues(const PreferenceValues&) = delete;
  PreferenceValues& operator=(const PreferenceValues&) = delete;
  ~PreferenceValues() { Clear(); }

  // key: VT_BSTR name or VT_I4 position from 1.
  HRESULT Item(const VARIANT& key, VARIANT* value) const;
  // key: VT_BSTR name.
  HRESULT SetValue(const VARIANT& key, const VARIANT& value);
  HRESULT Set(std::u16string_view key, const VARIANT& value);
  // False when there is no value of that key name.
  bool Remove(std::u16string_view key);
  LONG Count() const { return static_cast<LONG>(entries_.size()); }
  const std::vector<Entry>& entries() const { return entries_; }
  void Clear();

 private:
  const Entry* Find(const VARIANT& key) const;
  std::vector<Entry> entries_;  // each value owned here, cleared by Clear
  std::unordered_map<std::u16string, std::size_t> positions_;  // by key: a large section stays linear to fill
};

}  // namespace host
