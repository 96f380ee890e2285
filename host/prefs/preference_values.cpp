// Finding, copying in and copying out preference values.
#include "host/prefs/preference_values.h"

namespace host {
namespace {
// Stores typed values by key, readable by name or by position from 1. The entries_ vector holds
// the values in order and positions_ maps each key to its index there, so adding, removing and
// clearing must update both. Values are copied on the way in and on the way out, and the copies
// held here are released by hand with VariantClear.
std::u16string_view KeyText(BSTR key) { return key != nullptr ? std::u16string_view(key, SysStringLen(key)) : u""; }
}  // namespace

bool IsPreferenceType(VARTYPE type) {
  return type == VT_BOOL || type == VT_I2 || type == VT_I4 || type == VT_R4 || type == VT_R8 || type == VT_BSTR;
}

const PreferenceValues::Entry* PreferenceValues::Find(const VARIANT& key) const {
  if (key.vt == VT_I4) {
    // Positions run from 1 to the count: with three entries, 3 reads entries_[2], while 0 and 4
    // find nothing.
    if (key.lVal < 1 || key.lVal > Count()) return nullptr;
    return &entries_[static_cast<std::size_t>(key.lVal - 1)];
  }
  if (key.vt != VT_BSTR) return nullptr;
  const auto found = positions_.find(std::u16string(KeyText(key.bstrVal)));
  return found != positions_.end() ? &entries_[found->second] : nullptr;
}

HRESULT PreferenceValues::Item(const VARIANT& key, VARIANT* value) const {
  if (value == nullptr) return E_POINTER;
  // VariantCopy clears its target first, so the caller's possibly uninitialised variant must be
  // made empty before it. Anything it already held is not released.
  VariantInit(value);
  const Entry* entry = Find(key);
  if (entry == nullptr) return E_INVALIDARG;
  return VariantCopy(value, &entry->value);
}

HRESULT PreferenceValues::SetValue(const VARIANT& key, const VARIANT& value) {
  if (key.vt != VT_BSTR) return E_INVALIDARG;
  return Set(KeyText(key.bstrVal), value);
}

HRESULT PreferenceValues::Set(std::u16string_view key, const VARIANT& value) {
  if (key.empty()) return E_INVALIDARG;
  if (!IsPreferenceType(value.vt)) return DISP_E_BADVARTYPE;
  std::u16string name(key);
  if (const auto found = positions_.find(name); found != positions_.end()) {
    // VariantCopy releases the old value, and the key keeps its position even when the type
    // changes.
    return VariantCopy(&entries_[found->second].value, &value);
  }
  Entry entry{name, VARIANT{}};
  // Copied into a local entry first, so a failed copy leaves both containers unchanged.
  const HRESULT copied = VariantCopy(&entry.value, &value);
  if (FAILED(copied)) return copied;
  positions_.emplace(std::move(name), entries_.size());
  entries_.push_back(std::move(entry));
  return S_OK;
}

bool PreferenceValues::Remove(std::u16string_view key) {
  const auto found = positions_.find(std::u16string(key));
  if (found == positions_.end()) return false;
  // Saved because found is erased before the loop below still needs the index.
  const std::size_t position = found->second;
  VariantClear(&entries_[position].value);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
  positions_.erase(found);
  // The later values move up by one.
  for (auto& [name, at] : positions_) {
    // Removing index 1 of four turns 2 into 1 and 3 into 2, and leaves 0 alone.
    if (at > position) --at;
  }
  return true;
}

void PreferenceValues::Clear() {
  // Erasing a VARIANT does not free its string, so each value is cleared before the entries go.
  for (Entry& each : entries_) VariantClear(&each.value);
  entries_.clear();
  positions_.clear();
}

}  // namespace host
