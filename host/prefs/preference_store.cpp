// The preference store and section objects the application hands out.
#include "host/prefs/preference_store.h"

#include "host/basekit/failure_injection.h"

namespace host {
namespace {
// Keeps named sections in the order they were added and hands them out as counted objects. The
// store finds a section through positions_, which maps a name to an index in sections_; the two
// must change together, and indexes stay valid because sections are only appended or all cleared
// at once. Each section passes its calls to its own values_. A null BSTR is read as an empty name,
// which no section can have.
std::u16string_view NameText(BSTR name) {
  return name != nullptr ? std::u16string_view(name, SysStringLen(name)) : u"";
}
}  // namespace

HRESULT PreferenceSection::Item(VARIANT key, VARIANT* value) {
  if (const HRESULT injected = InjectedFailure("IZPreferenceSection::Item"); FAILED(injected)) return injected;
  return values_.Item(key, value);
}

HRESULT PreferenceSection::SetValue(VARIANT key, VARIANT value) {
  if (const HRESULT injected = InjectedFailure("IZPreferenceSection::SetValue"); FAILED(injected)) return injected;
  return values_.SetValue(key, value);
}

HRESULT PreferenceSection::GetCount(LONG* count) {
  if (count == nullptr) return E_POINTER;
  *count = values_.Count();
  return S_OK;
}

HRESULT PreferenceSection::Remove(VARIANT key) {
  if (const HRESULT injected = InjectedFailure("IZPreferenceSection::Remove"); FAILED(injected)) return injected;
  // Position keys, which Item accepts, are refused here: a value is removed by name only.
  if (key.vt != VT_BSTR) return E_INVALIDARG;
  const std::u16string_view name = key.bstrVal != nullptr ? std::u16string_view(key.bstrVal, SysStringLen(key.bstrVal)) : u"";
  return values_.Remove(name) ? S_OK : S_FALSE;
}

// The pointer returned carries no reference of its own; Add and Item share it before giving it to
// a caller.
PreferenceSection* PreferenceStore::Find(std::u16string_view name) const {
  const auto found = positions_.find(std::u16string(name));
  return found != positions_.end() ? sections_[found->second].section.Get() : nullptr;
}

PreferenceSection* PreferenceStore::Open(std::u16string_view name) {
  if (name.empty()) return nullptr;
  if (PreferenceSection* section = Find(name)) return section;
  // The size before the push is the index the new section will get: with two sections stored, the
  // third is recorded at 2.
  positions_.emplace(std::u16string(name), sections_.size());
  sections_.push_back(Section{std::u16string(name), PreferenceSection::Create()});
  return sections_.back().section.Get();
}

HRESULT PreferenceStore::Add(BSTR name, IUnknown** section) {
  if (section == nullptr) return E_POINTER;
  *section = nullptr;
  if (const HRESULT injected = InjectedFailure("IZPreferenceStore::Add"); FAILED(injected)) return injected;
  // Open returns null for an empty name, so it has to be refused before the result is shared and
  // detached below.
  if (NameText(name).empty()) return E_INVALIDARG;
  // Open would quietly return an existing section, so the duplicate is caught here.
  if (Find(NameText(name)) != nullptr) return E_FAIL;
  *section = ComPtr<PreferenceSection>::Share(Open(NameText(name))).Detach()->Unknown();
  return S_OK;
}

HRESULT PreferenceStore::Item(VARIANT name, IUnknown** section) {
  if (section == nullptr) return E_POINTER;
  *section = nullptr;
  if (const HRESULT injected = InjectedFailure("IZPreferenceStore::Item"); FAILED(injected)) return injected;
  if (name.vt != VT_BSTR) return E_INVALIDARG;
  PreferenceSection* found = Find(NameText(name.bstrVal));
  // Unlike Open, a lookup adds nothing when the name is unknown.
  if (found == nullptr) return E_INVALIDARG;
  *section = ComPtr<PreferenceSection>::Share(found).Detach()->Unknown();
  return S_OK;
}

}  // namespace host
