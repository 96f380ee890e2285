// The document's preference set object.
#include "host/prefs/preference_set.h"

#include "host/basekit/failure_injection.h"

namespace host {

// Lets callers reach a document's options through an IDispatch query and passes reads and writes
// on to values_. Item and SetValue first ask InjectedFailure under their own name, so an injected
// failure returns before any value is read or changed.
HRESULT PreferenceSet::QueryInterface(REFIID riid, void** object) {
  if (object != nullptr && riid == IID_IDispatch) {
    *object = static_cast<IZPreferenceSet*>(this);
    AddRef();
    return S_OK;
  }
  return ComObject::QueryInterface(riid, object);
}

HRESULT PreferenceSet::Item(VARIANT key, VARIANT* value) {
  if (const HRESULT injected = InjectedFailure("IZPreferenceSet::Item"); FAILED(injected)) return injected;
  return values_.Item(key, value);
}

HRESULT PreferenceSet::SetValue(VARIANT key, VARIANT value) {
  if (const HRESULT injected = InjectedFailure("IZPreferenceSet::SetValue"); FAILED(injected)) return injected;
  return values_.SetValue(key, value);
}

}  // namespace host
