// Programmatic identifiers looked up in the registry, and identifier text in
// wide characters. Class registration itself is data in the registry file.
#include "platform/com/progid.h"

#include <cstring>
#include <string>

#include "platform/com/bstr.h"
#include "platform/com/task_memory.h"
#include "platform/win32/registry.h"

namespace {

// Translates between class identifiers, their text and the names registered for them. The lookups
// build a key path, read its default value through DefaultText as UTF-8, and then widen the result
// or parse it as an identifier. Text handed out through a pointer comes from TaskString, in task
// memory the caller frees with CoTaskMemFree. CLSIDFromString chooses between parsing and a
// registry lookup by the first character.
OLECHAR* TaskString(const std::u16string& text) {
  auto* copy = static_cast<OLECHAR*>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(OLECHAR));
  return copy;
}

std::u16string WideText(const OLECHAR* text) {
  std::u16string wide;
  while (*text != 0) wide.push_back(*text++);
  return wide;
}

// The default value of a key under HKEY_CLASSES_ROOT, when it is text.
bool DefaultText(const std::string& subKey, std::string* text) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  DWORD size = 0;
  // The first query asks only for type and size, so that the buffer can be made to fit before the
  // second one reads the text.
  bool found = RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ;
  if (found) {
    std::string bytes(size, '\0');
    found = RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size) ==
            ERROR_SUCCESS;
    *text = bytes.c_str();
  }
  RegCloseKey(key);
  // An empty default value counts as missing, so callers report a failure and not an empty name.
  return found && !text->empty();
}

}  // namespace

HRESULT ProgIDFromCLSID(REFCLSID clsid, OLECHAR** progId) {
  if (progId == nullptr) return E_INVALIDARG;
  *progId = nullptr;
  std::string name;
  if (!DefaultText("CLSID\\" + GuidToString(clsid) + "\\ProgID", &name)) return REGDB_E_CLASSNOTREG;
  *progId = TaskString(platform::Utf8ToUtf16(name));
  return *progId != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid) {
  if (progId == nullptr || clsid == nullptr) return E_INVALIDARG;
  *clsid = GUID_NULL;
  const std::string name = platform::Utf16ToUtf8(WideText(progId));
  std::string text;
  // A backslash would turn the name into a path to a deeper key, so such names are refused before
  // the registry is opened.
  if (name.empty() || name.find('\\') != std::string::npos || !DefaultText(name + "\\CLSID", &text)) {
    return CO_E_CLASSSTRING;
  }
  const auto parsed = ParseGuid(text);
  if (!parsed) return CO_E_CLASSSTRING;
  *clsid = *parsed;
  return S_OK;
}

HRESULT StringFromCLSID(REFCLSID clsid, OLECHAR** text) {
  if (text == nullptr) return E_INVALIDARG;
  *text = TaskString(platform::Utf8ToUtf16(GuidToString(clsid)));
  return *text != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT CLSIDFromString(const OLECHAR* text, CLSID* clsid) {
  if (text == nullptr || clsid == nullptr) return E_INVALIDARG;
  const std::u16string wide = WideText(text);
  // Text that opens with a brace is never tried as a name: when it does not parse, the answer is
  // CO_E_CLASSSTRING.
  if (!wide.empty() && wide.front() == u'{') {
    const auto parsed = ParseGuid(platform::Utf16ToUtf8(wide));
    *clsid = parsed.value_or(GUID_NULL);
    return parsed ? S_OK : CO_E_CLASSSTRING;
  }
  return CLSIDFromProgID(text, clsid);
}

int StringFromGUID2(REFGUID guid, OLECHAR* buffer, int size) {
  const std::u16string text = platform::Utf8ToUtf16(GuidToString(guid));
  // 38 characters and the terminator make 39; size is counted in characters, not bytes.
  const int needed = static_cast<int>(text.size()) + 1;
  if (buffer == nullptr || size < needed) return 0;
  std::memcpy(buffer, text.c_str(), static_cast<std::size_t>(needed) * sizeof(OLECHAR));
  return needed;
}
