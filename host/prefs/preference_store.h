// The host's preference objects: a store of named sections, a section of
// typed values, and the three application-level stores kept together.
#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/prefs/iz_preference_section.h"
#include "host/prefs/iz_preference_store.h"
#include "host/prefs/preference_values.h"

namespace host {

class PreferenceSection final : public ComObject<IZPreferenceSection> {
 public:
  static ComPtr<PreferenceSection> Create() { return ComPtr<PreferenceSection>::Adopt(new PreferenceSection); }

  HRESULT Item(VARIANT key, VARIANT* value) override;
  HRESULT SetValue(VARIANT key, VARIANT value) override;
  HRESULT GetCount(LONG* count) override;
  HRESULT Remove(VARIANT key) override;

  PreferenceValues& values() { return values_; }

 private:
  PreferenceSection() = default;
  PreferenceValues values_;
};

class PreferenceStore final : public ComObject<IZPreferenceStore> {
 public:
  static ComPtr<PreferenceStore> Create() { return ComPtr<PreferenceStore>::Adopt(new PreferenceStore); }

  HRESULT Add(BSTR name, IUnknown** section) override;
  HRESULT Item(VARIANT name, IUnknown** section) override;

  struct Section {
    std::u16string name;
    ComPtr<PreferenceSection> section;
  };
  // In the order they were added.
  const std::vector<Section>& sections() const { return sections_; }
  // The named section, added when missing; null for an empty name.
  PreferenceSection* Open(std::u16string_view name);
  void Clear() {
    sections_.clear();
    positions_.clear();
  }

 private:
  PreferenceStore() = default;
  PreferenceSection* Find(std::u16string_view name) const;
  std::vector<Section> sections_;
  std::unordered_map<std::u16string, std::size_t> positions_;  // by name: many sections stay linear to open
};

// The application's first, second and third stores, kept between runs in
// one file.
struct PreferenceStores {
  std::array<ComPtr<PreferenceStore>, 3> stores{PreferenceStore::Create(), PreferenceStore::Create(),
                                                PreferenceStore::Create()};
  void Clear() {
    for (const auto& each : stores) each->Clear();
  }
};

}  // namespace host
