// Reading the running application's stores through its IZApplication, as
// any of its libraries would.
#include "host/zengine/stored_preferences.h"

#include "host/comkit/com_object.h"
#include "host/prefs/iz_preference_section.h"
#include "host/prefs/iz_preference_store.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

namespace host {
namespace {

// A text VARIANT, freed by its holder.
struct TextVariant {
  explicit TextVariant(const char* text) {
    value.vt = VT_BSTR;
    value.bstrVal = platform::BstrFromUtf8(text);
  }
  ~TextVariant() { VariantClear(&value); }
  // A copy would hold the same BSTR, and both destructors would then free it.
  TextVariant(const TextVariant&) = delete;
  TextVariant& operator=(const TextVariant&) = delete;
  VARIANT value;
};

// The stored value (the caller clears it); false when there is none.
bool StoredValue(int store, const char* section, const char* key, VARIANT* value) {
  ComPtr<IZApplication> application;
  ComPtr<IUnknown> storeObject;
  // Success with a null pointer also counts as no application, since the switch below calls
  // through it.
  if (FAILED(GetAppObject(IZApplication::iid, reinterpret_cast<void**>(application.Out()))) || !application) {
    return false;
  }
  // A store outside 0 to 2 keeps this failure through the switch: 3 reaches the default case, and
  // the check below returns false.
  HRESULT result = E_INVALIDARG;
  switch (store) {
    case 0:
      result = application->GetFirstPreferenceStore(storeObject.Out());
      break;
    case 1:
      result = application->GetSecondPreferenceStore(storeObject.Out());
      break;
    case 2:
      result = application->GetThirdPreferenceStore(storeObject.Out());
      break;
    default:
      break;
  }
  const ComPtr<IZPreferenceStore> preferences = QueryPtr<IZPreferenceStore>(storeObject.Get());
  if (FAILED(result) || !preferences) return false;
  ComPtr<IUnknown> sectionObject;
  const TextVariant sectionName(section);
  if (FAILED(preferences->Item(sectionName.value, sectionObject.Out())) || !sectionObject) return false;
  const ComPtr<IZPreferenceSection> values = QueryPtr<IZPreferenceSection>(sectionObject.Get());
  const TextVariant name(key);
  // The section interface is tested first, so Item is not called through null when the object
  // found is no IZPreferenceSection.
  return values && SUCCEEDED(values->Item(name.value, value));
}

}  // namespace

// Gives text for a VT_BSTR value with a non-null string and converts nothing else: a stored VT_I4
// of 5 gives nullopt, not "5". VariantInit must come first, because VariantClear runs even where
// StoredValue wrote nothing.
std::optional<std::string> StoredText(int store, const char* section, const char* key) {
  VARIANT value;
  VariantInit(&value);
  std::optional<std::string> text;
  if (StoredValue(store, section, key, &value) && value.vt == VT_BSTR && value.bstrVal != nullptr) {
    text = platform::Utf16ToUtf8(value.bstrVal);
  }
  VariantClear(&value);
  return text;
}

// Widens the numeric and Boolean types listed below to double; a text such as "12" falls to the
// default case and gives nullopt, as a missing value does.
std::optional<double> StoredNumber(int store, const char* section, const char* key) {
  VARIANT value;
  VariantInit(&value);
  std::optional<double> number;
  if (StoredValue(store, section, key, &value)) {
    switch (value.vt) {
      case VT_R8:
        number = value.dblVal;
        break;
      case VT_R4:
        number = value.fltVal;
        break;
      case VT_I4:
        number = value.lVal;
        break;
      case VT_I2:
        number = value.iVal;
        break;
      case VT_BOOL:
        // VARIANT_TRUE is -1, so the flag is tested against zero; a plain conversion would give
        // -1.0.
        number = value.boolVal != 0 ? 1.0 : 0.0;
        break;
      default:
        break;
    }
  }
  VariantClear(&value);
  return number;
}

}  // namespace host
