// GetIDsOfNames, then Invoke with the arguments last first.
#include "host/dispatchkit/call_by_name.h"

#include <string>

#include "host/comkit/com_object.h"

namespace dispatchkit {

// Calls an automation member in two steps, first turning its name into an identifier and then
// invoking that. ObjectByName builds on CallByName and accepts only an answer that is an object.
// The arguments are never cleared here, so what they hold stays with the caller.
HRESULT CallByName(IUnknown* object, const char16_t* member, std::vector<VARIANT> arguments, VARIANT* result,
                   bool put) {
  if (result != nullptr) VariantInit(result);
  const auto dispatch = host::QueryPtr<IDispatch>(object);
  if (!dispatch) return E_NOINTERFACE;
  std::u16string name = member;
  LPOLESTR names[] = {name.data()};
  DISPID id = DISPID_UNKNOWN;
  if (const HRESULT found = dispatch->GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(found)) return found;
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPID named = DISPID_PROPERTYPUT;
  // A put names its new value with DISPID_PROPERTYPUT. Written last, that value comes first after
  // the reversal, where named arguments must stand.
  DISPPARAMS parameters{reversed.data(), put ? &named : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u};
  VARIANT answer;
  UINT refused = 0;
  const WORD flags = put ? DISPATCH_PROPERTYPUT : static_cast<WORD>(DISPATCH_METHOD | DISPATCH_PROPERTYGET);
  const HRESULT called = dispatch->Invoke(id, IID_NULL, 0, flags, &parameters, &answer, nullptr, &refused);
  if (SUCCEEDED(called) && result != nullptr) {
    *result = answer;
  } else if (SUCCEEDED(called)) {
    // An answer nobody asked for may still hold a string or an object, so it is freed.
    VariantClear(&answer);
  }
  return called;
}

HRESULT ObjectByName(IUnknown* object, const char16_t* member, std::vector<VARIANT> arguments, IDispatch** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  VARIANT result;
  const HRESULT called = CallByName(object, member, std::move(arguments), &result);
  if (FAILED(called)) return called;
  if (result.vt != VT_DISPATCH || result.pdispVal == nullptr) {
    VariantClear(&result);
    return E_NOINTERFACE;
  }
  *out = result.pdispVal;
  // The reference held by the result passes to the caller, so the result is not cleared.
  return S_OK;
}

}  // namespace dispatchkit
