// Reading the remember token of a relationship kind's stored setting.
#include "host/smart/remembered_relations.h"

#include <string>

#include "host/prefs/iz_preference_section.h"
#include "host/prefs/iz_preference_store.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "host/solve/element_geometry.h"
#include "host/solve/relation_type_codes.h"
#include "platform/com/bstr.h"
#include "platform/com/variant.h"

namespace host {
namespace {

constexpr int kRememberToken = 2;

const char* RoleEntry(KeyPointRole role) {
  switch (role) {
    case KeyPointRole::kEnd:
      return "EndPoint";
    case KeyPointRole::kMid:
      return "MidPoint";
    case KeyPointRole::kCenter:
      return "Center";
  }
  return "EndPoint";
}

// A text VARIANT of the name, freed by its holder.
struct TextVariant {
  explicit TextVariant(const std::string& text) {
    value.vt = VT_BSTR;
    value.bstrVal = platform::BstrFromUtf8(text);
  }
  ~TextVariant() { VariantClear(&value); }
  TextVariant(const TextVariant&) = delete;
  TextVariant& operator=(const TextVariant&) = delete;
  VARIANT value;
};

// The stored text of section/key in the application's first store, or empty.
std::string StoredSetting(const char* section, const std::string& key) {
  ComPtr<IZApplication> application;
  ComPtr<IUnknown> storeObject;
  ComPtr<IUnknown> sectionObject;
  if (FAILED(GetAppObject(IZApplication::iid, reinterpret_cast<void**>(application.Out()))) || !application ||
      FAILED(application->GetFirstPreferenceStore(storeObject.Out())) || !storeObject) {
    return {};
  }
  const ComPtr<IZPreferenceStore> store = QueryPtr<IZPreferenceStore>(storeObject.Get());
  const TextVariant sectionName(section);
  if (!store || FAILED(store->Item(sectionName.value, sectionObject.Out())) || !sectionObject) return {};
  const ComPtr<IZPreferenceSection> values = QueryPtr<IZPreferenceSection>(sectionObject.Get());
  if (!values) return {};
  const TextVariant name(key);
  VARIANT value;
  VariantInit(&value);
  std::string text;
  if (SUCCEEDED(values->Item(name.value, &value)) && value.vt == VT_BSTR && value.bstrVal != nullptr) {
    text = platform::Utf16ToUtf8(value.bstrVal);
  }
  VariantClear(&value);
  return text;
}

// The key of the setting that speaks for the relationship, with its section.
std::pair<const char*, std::string> SettingKey(const Relationship& relationship) {
  if (relationship.kind().typeCode != kRelationKeyPointConnection) {
    return {"SmartConstrs", GuidToString(relationship.kind().classId)};
  }
  // The key point connected to is the last operand's: the new element's comes first.
  for (auto operand = relationship.operands().rbegin(); operand != relationship.operands().rend(); ++operand) {
    const ElementBase* element = ElementOf(operand->element.Get());
    if (element == nullptr) continue;
    for (const ClassifiedKeyPoint& keyPoint : ClassifiedKeyPoints(*element)) {
      if (keyPoint.index == operand->keyPoint) return {"Kestrova", RoleEntry(keyPoint.role)};
    }
  }
  return {"Kestrova", RoleEntry(KeyPointRole::kEnd)};
}

}  // namespace

bool KeepsInferredRelationship(const Relationship& relationship) {
  const auto [section, key] = SettingKey(relationship);
  const std::string text = StoredSetting(section, key);
  std::size_t start = 0;
  for (int token = 0; token < kRememberToken; ++token) {
    start = text.find(',', start);
    if (start == std::string::npos) return true;
    ++start;
  }
  return text.compare(start, 1, "0") != 0;
}

}  // namespace host
