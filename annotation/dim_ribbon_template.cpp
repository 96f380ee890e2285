// Reading the dimension ribbon's layout from the registry. The value is
// read into a bounded, terminated buffer and only as text, so a value of
// another type or an overlong one cannot overrun it or be taken as a name.
#include "annotation/dim_ribbon_template.h"

#include "framework/command/environment_key.h"
#include "framework/command/interface_holder.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "platform/com/bstr.h"
#include "platform/win32/errors.h"
#include "platform/win32/registry.h"

namespace {

struct NamedRibbon {
  const char* value;
  UINT templateId;
};

constexpr NamedRibbon kNamedRibbons[] = {
    {"PELN", kProfileDimRibbon},
    {"DETAIL", kDraftDimRibbon},
    {"PART", kPartDimRibbon},
};

constexpr DWORD kValueCapacity = 255;  // bytes, the terminator not counted

}  // namespace

UINT DimRibbonTemplateNamed(std::string_view value) {
  for (const NamedRibbon& named : kNamedRibbons) {
    if (value == named.value) return named.templateId;
  }
  return kDefaultDimRibbon;
}

HRESULT ReadDimRibbonValue(std::string* value) {
  if (value == nullptr) return E_POINTER;
  value->clear();
  InterfaceHolder<IZApplication> application;
  if (FAILED(GetAppObject(IZApplication::iid, application.OutVoid())) || !application) return S_OK;
  BSTR name = nullptr;
  const HRESULT asked = application->GetActiveEnvironmentName(&name);
  if (FAILED(asked)) return asked;
  const std::string environment = platform::BstrToUtf8(name);
  SysFreeString(name);
  const std::string progId = ApplicationProgId();
  if (progId.empty()) return S_OK;
  const std::string path = EnvironmentKeyPath(progId, environment) + "\\CmdInfo\\DimensionRibbon";
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return S_OK;
  char buffer[kValueCapacity + 1] = {};
  DWORD size = kValueCapacity;
  DWORD type = 0;
  const LONG read = RegQueryValueEx(key, "", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (read == ERROR_SUCCESS && type == REG_SZ) *value = buffer;
  return S_OK;
}

HRESULT ReadDimRibbonTemplate(UINT* templateId) {
  if (templateId == nullptr) return E_POINTER;
  *templateId = kDefaultDimRibbon;
  std::string value;
  const HRESULT result = ReadDimRibbonValue(&value);
  if (SUCCEEDED(result) && !value.empty()) *templateId = DimRibbonTemplateNamed(value);
  return result;
}
