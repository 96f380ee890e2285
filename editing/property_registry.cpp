// Reading the property command's registry entries: every value is read into
// a bounded buffer and terminated, a value that does not fit is skipped, and
// identifiers are read into wide temporaries and narrowed with range checks.
#include "editing/property_registry.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/command/environment_key.h"
#include "framework/command/interface_holder.h"
#include "host/comkit/iz_persist.h"
#include "platform/win32/errors.h"
#include "platform/win32/registry.h"

namespace {

constexpr int kClassTextLength = 256;
constexpr DWORD kValueLength = 1024;
constexpr const char* kApplications = "Software\\Vantrel\\Applications\\";

// The 11 parts of an identifier as sscanf gives them, before narrowing.
struct WideGuid {
  unsigned long data1 = 0;
  unsigned data2 = 0;
  unsigned data3 = 0;
  std::array<unsigned, 8> data4{};
};

bool Narrow(const WideGuid& wide, CLSID* clsid) {
  if (wide.data1 > 0xFFFFFFFFul || wide.data2 > 0xFFFF || wide.data3 > 0xFFFF) return false;
  for (const unsigned byte : wide.data4) {
    if (byte > 0xFF) return false;
  }
  clsid->Data1 = static_cast<std::uint32_t>(wide.data1);
  clsid->Data2 = static_cast<std::uint16_t>(wide.data2);
  clsid->Data3 = static_cast<std::uint16_t>(wide.data3);
  for (std::size_t i = 0; i < wide.data4.size(); ++i) clsid->Data4[i] = static_cast<std::uint8_t>(wide.data4[i]);
  return true;
}

std::string ClassText(const CLSID& clsid) {
  char text[kClassTextLength] = {};
  FormatClassId(&clsid, static_cast<int>(sizeof text), text);
  return text;
}

bool HoldsNoSeparator(const std::string& text) {
  for (const char c : text) {
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return !text.empty();
}

// The class's key under the running application's key, failing that the
// applications' shared one; null when neither is there.
HKEY OpenClassKey(const std::string& classText, const char* under) {
  const std::string application = ApplicationProgId();
  std::vector<std::string> paths;
  if (HoldsNoSeparator(application)) paths.push_back(std::string(kApplications) + application + "\\CLSID\\" + classText + under);
  paths.push_back(std::string(kApplications) + "CLSID\\" + classText + under);
  for (const std::string& path : paths) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) return key;
  }
  return nullptr;
}

enum class ValueRead { kRead, kMissing, kSkipped };

// The default value of a sub-key, terminated.
ValueRead ReadSubKeyValue(HKEY key, const char* subKey, char* buffer, LONG size) {
  LONG length = size;
  const LONG status = RegQueryValue(key, subKey, buffer, &length);
  buffer[size - 1] = '\0';
  if (status == ERROR_SUCCESS) return ValueRead::kRead;
  return status == ERROR_MORE_DATA ? ValueRead::kSkipped : ValueRead::kMissing;
}

}  // namespace

int FormatClassId(const CLSID* clsid, int length, char* out) {
  if (clsid == nullptr || out == nullptr || length <= 0) return 0;
  const auto& d = clsid->Data4;
  const int written = std::snprintf(out, static_cast<std::size_t>(length),
                                    "{%.8X-%.4X-%.4X-%.2X%.2X-%.2X%.2X%.2X%.2X%.2X%.2X}", clsid->Data1, clsid->Data2,
                                    clsid->Data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
  const int kept = written < 0 ? 0 : (written < length ? written : length - 1);
  return kept + 1;
}

bool ParseClassId(const char* text, CLSID* clsid) {
  if (text == nullptr || clsid == nullptr) return false;
  WideGuid wide;
  auto& b = wide.data4;
  const int read = std::sscanf(text, "{%lx-%x-%x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &wide.data1, &wide.data2, &wide.data3,
                               &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7]);
  return read == 11 && Narrow(wide, clsid);
}

bool ParseClassIdPair(const char* text, PropertyCommandPair* pair) {
  if (text == nullptr || pair == nullptr) return false;
  const char* separator = std::strchr(text, ':');
  if (separator == nullptr) return false;
  const std::string first(text, separator);
  return ParseClassId(first.c_str(), &pair->elementClass) && ParseClassId(separator + 1, &pair->commandClass);
}

HRESULT GetPropertyLikeClasses(IUnknown* element, std::vector<CLSID>* classes) {
  if (element == nullptr || classes == nullptr) return E_INVALIDARG;
  classes->clear();
  InterfaceHolder<IZPersist> persist;
  HRESULT result = QueryInterfaceOf(element, persist.Out());
  if (FAILED(result)) return result;
  CLSID own{};
  result = persist->GetClassID(&own);
  if (FAILED(result)) return result;
  const HKEY key = OpenClassKey(ClassText(own), "\\PropertyLike");
  if (key == nullptr) {
    classes->push_back(own);
    return S_OK;
  }
  for (int n = 1;; ++n) {
    const std::string subKey = "clsid" + std::to_string(n);
    char value[kClassTextLength] = {};
    const ValueRead read = ReadSubKeyValue(key, subKey.c_str(), value, static_cast<LONG>(sizeof value));
    if (read == ValueRead::kMissing) break;
    CLSID clsid{};
    if (read == ValueRead::kRead && ParseClassId(value, &clsid)) classes->push_back(clsid);
  }
  RegCloseKey(key);
  return S_OK;
}

HRESULT ReadAltPropertyTable(const char* environment, std::vector<PropertyCommandPair>* table) {
  if (environment == nullptr || table == nullptr) return E_INVALIDARG;
  table->clear();
  const std::string application = ApplicationProgId();
  if (!HoldsNoSeparator(application) || !HoldsNoSeparator(environment)) return S_OK;
  const std::string path = EnvironmentKeyPath(application, environment) + "\\AltNW";
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return S_OK;
  for (int n = 1;; ++n) {
    const std::string name = "Property" + std::to_string(n);
    char value[kValueLength] = {};
    DWORD size = sizeof value;
    DWORD type = 0;
    const LONG status = RegQueryValueEx(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    value[sizeof value - 1] = '\0';
    if (status != ERROR_SUCCESS && status != ERROR_MORE_DATA) break;
    PropertyCommandPair pair{};
    if (status == ERROR_SUCCESS && type == REG_SZ && ParseClassIdPair(value, &pair)) table->push_back(pair);
  }
  RegCloseKey(key);
  return S_OK;
}

HRESULT ReadClassPropertyCommand(const CLSID* elementClass, CLSID* commandClass) {
  if (elementClass == nullptr || commandClass == nullptr) return E_INVALIDARG;
  const HKEY key = OpenClassKey(ClassText(*elementClass), "");
  if (key == nullptr) return S_FALSE;
  char value[kValueLength] = {};
  const ValueRead read = ReadSubKeyValue(key, "Property", value, static_cast<LONG>(sizeof value));
  RegCloseKey(key);
  return read == ValueRead::kRead && ParseClassId(value, commandClass) ? S_OK : S_FALSE;
}
