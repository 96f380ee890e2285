// The document's member "PreferenceSet": the options a document keeps for
// itself, values by key. Callers reach it as a member asked for IDispatch.
#pragma once

#include "host/comkit/com_object.h"
#include "host/prefs/iz_preference_set.h"
#include "host/prefs/preference_values.h"

namespace host {

class PreferenceSet final : public ComObject<IZPreferenceSet> {
 public:
  static ComPtr<PreferenceSet> Create() { return ComPtr<PreferenceSet>::Adopt(new PreferenceSet); }

  // The platform has no IDispatch to implement, so the IDispatch identity of
  // the member is its IZPreferenceSet pointer; callers only query it further.
  HRESULT QueryInterface(REFIID riid, void** object) override;
  HRESULT Item(VARIANT key, VARIANT* value) override;
  HRESULT SetValue(VARIANT key, VARIANT value) override;

  PreferenceValues& values() { return values_; }
  const PreferenceValues& values() const { return values_; }

 private:
  PreferenceSet() = default;
  PreferenceValues values_;
};

}  // namespace host
