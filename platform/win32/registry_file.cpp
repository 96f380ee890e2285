// Reading and writing the registry's JSON file. A file is checked in full
// before anything is applied, so a damaged file changes nothing; applying and
// saving go through the ordinary key API.
#include <array>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/file_replace.h"
#include "platform/win32/registry.h"

namespace {

using nlohmann::json;

struct RootName {
  const char* name;
  HKEY key;
};
const std::array<RootName, 4> kRootNames = {{{"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
                                             {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                                             {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                             {"HKEY_USERS", HKEY_USERS}}};

constexpr const char* kValueForms =
    "a string, an integer 0..4294967295, {\"binary\": \"<hex pairs>\"}, {\"multi\": [\"<text>\", ...]} or "
    "{\"expand\": \"<text>\"}";

struct StagedValue {
  std::string name;
  DWORD type = REG_SZ;
  std::vector<BYTE> data;
};

struct StagedKey {
  HKEY root = nullptr;
  std::string subKey;
  std::vector<StagedValue> values;
};

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

std::vector<BYTE> TextBytes(std::string_view text) {
  std::vector<BYTE> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Refuse(std::string* fault, std::string what) {
  *fault = std::move(what);
  return false;
}

// A text that the value's type can hold: a zero would end it early.
bool HoldsZero(const std::string& text) { return text.find('\0') != std::string::npos; }

// Turns one JSON value into a typed value, or says what is wrong with it.
bool StageValue(const std::string& name, const json& value, StagedValue* staged, std::string* fault) {
  staged->name = name;
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (HoldsZero(text)) return Refuse(fault, "a text cannot contain a zero character");
    staged->type = REG_SZ;
    staged->data = TextBytes(text);
    return true;
  }
  if (value.is_number_integer()) {
    const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= 0xFFFFFFFFu
                                                  : value.get<std::int64_t>() >= 0;
    if (!fits) return Refuse(fault, "an integer must be 0..4294967295");
    const DWORD number = static_cast<DWORD>(value.get<std::uint64_t>());
    staged->type = REG_DWORD;
    staged->data.resize(sizeof number);
    std::memcpy(staged->data.data(), &number, sizeof number);
    return true;
  }
  if (!value.is_object() || value.size() != 1) return Refuse(fault, std::string("expected ") + kValueForms);
  const auto member = value.begin();
  const std::string& form = member.key();
  const json& content = member.value();
  if (form == "binary" && content.is_string()) {
    const auto& hex = content.get_ref<const std::string&>();
    if (hex.size() % 2 != 0) return Refuse(fault, "binary data must be hex digits in pairs");
    staged->type = REG_BINARY;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int high = HexDigit(hex[i]);
      const int low = HexDigit(hex[i + 1]);
      if (high < 0 || low < 0) return Refuse(fault, "binary data must be hex digits in pairs");
      staged->data.push_back(static_cast<BYTE>(high * 16 + low));
    }
    return true;
  }
  if (form == "expand" && content.is_string()) {
    const auto& text = content.get_ref<const std::string&>();
    if (HoldsZero(text)) return Refuse(fault, "a text cannot contain a zero character");
    staged->type = REG_EXPAND_SZ;
    staged->data = TextBytes(text);
    return true;
  }
  if (form == "multi" && content.is_array()) {
    staged->type = REG_MULTI_SZ;
    for (const json& item : content) {
      if (!item.is_string() || item.get_ref<const std::string&>().empty() || HoldsZero(item.get<std::string>())) {
        return Refuse(fault, "a multi-string list holds non-empty texts only");
      }
      const auto bytes = TextBytes(item.get_ref<const std::string&>());
      staged->data.insert(staged->data.end(), bytes.begin(), bytes.end());
    }
    staged->data.push_back(0);
    return true;
  }
  return Refuse(fault, std::string("expected ") + kValueForms);
}

bool StageKey(const std::string& path, const json& values, StagedKey* staged, std::string* fault) {
  const std::size_t slash = path.find('\\');
  const std::string_view rootName = std::string_view(path).substr(0, slash);
  for (const RootName& root : kRootNames) {
    if (EqualIgnoringCase(rootName, root.name)) staged->root = root.key;
  }
  if (staged->root == nullptr) {
    *fault = "key '" + path + "': a path starts with HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or HKEY_USERS";
    return false;
  }
  staged->subKey = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  if (!values.is_object()) {
    *fault = "key '" + path + "': its values must be an object ({} for none)";
    return false;
  }
  for (const auto& [name, value] : values.items()) {
    StagedValue stagedValue;
    std::string valueFault;
    if (!StageValue(name, value, &stagedValue, &valueFault)) {
      *fault = "value '" + name + "' of key '" + path + "': " + valueFault;
      return false;
    }
    staged->values.push_back(std::move(stagedValue));
  }
  return true;
}

bool Fail(std::string* error, const std::string& path, const std::string& what) {
  if (error != nullptr) *error = "registry file '" + path + "': " + what;
  return false;
}

std::string HexOf(const std::vector<BYTE>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const BYTE byte : bytes) {
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0xF]);
  }
  return hex;
}

std::string TextOf(const std::vector<BYTE>& bytes) {
  std::string text(bytes.begin(), bytes.end());
  const std::size_t end = text.find('\0');
  return end == std::string::npos ? text : text.substr(0, end);
}

json ValueJson(DWORD type, const std::vector<BYTE>& bytes) {
  switch (type) {
    case REG_SZ:
      return TextOf(bytes);
    case REG_EXPAND_SZ:
      return json{{"expand", TextOf(bytes)}};
    case REG_DWORD: {
      DWORD number = 0;
      std::memcpy(&number, bytes.data(), std::min(bytes.size(), sizeof number));
      return number;
    }
    case REG_MULTI_SZ: {
      json list = json::array();
      for (std::size_t start = 0; start < bytes.size() && bytes[start] != 0;) {
        const std::string item = TextOf(std::vector<BYTE>(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end()));
        list.push_back(item);
        start += item.size() + 1;
      }
      return json{{"multi", list}};
    }
    default:
      return json{{"binary", HexOf(bytes)}};
  }
}

// The values of one open key as a JSON object.
json KeyValues(HKEY key, DWORD valueCount, DWORD longestName, DWORD longestData) {
  json values = json::object();
  std::vector<char> name(longestName + 1);
  std::vector<BYTE> data(longestData);
  for (DWORD index = 0; index < valueCount; ++index) {
    DWORD nameSize = static_cast<DWORD>(name.size());
    DWORD dataSize = static_cast<DWORD>(data.size());
    DWORD type = 0;
    if (RegEnumValue(key, index, name.data(), &nameSize, nullptr, &type, data.data(), &dataSize) != ERROR_SUCCESS) {
      continue;
    }
    values[std::string(name.data(), nameSize)] = ValueJson(type, std::vector<BYTE>(data.begin(), data.begin() + dataSize));
  }
  return values;
}

// Every key under `root` that holds values or has no sub-keys, walked with
// an explicit list so that a deep tree cannot exhaust the stack.
void CollectKeys(HKEY root, const std::string& rootName, json* out) {
  std::vector<std::string> pending = {""};
  while (!pending.empty()) {
    const std::string subKey = std::move(pending.back());
    pending.pop_back();
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
    DWORD subKeys = 0, longestSubKey = 0, valueCount = 0, longestName = 0, longestData = 0;
    RegQueryInfoKey(key, nullptr, nullptr, nullptr, &subKeys, &longestSubKey, nullptr, &valueCount, &longestName,
                    &longestData, nullptr, nullptr);
    const std::string path = subKey.empty() ? rootName : rootName + "\\" + subKey;
    if (valueCount > 0 || (subKeys == 0 && !subKey.empty())) {
      (*out)[path] = KeyValues(key, valueCount, longestName, longestData);
    }
    std::vector<char> name(longestSubKey + 1);
    for (DWORD index = subKeys; index-- > 0;) {
      DWORD nameSize = static_cast<DWORD>(name.size());
      if (RegEnumKeyEx(key, index, name.data(), &nameSize, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
        const std::string child(name.data(), nameSize);
        pending.push_back(subKey.empty() ? child : subKey + "\\" + child);
      }
    }
    RegCloseKey(key);
  }
}

}  // namespace

namespace platform {

bool LoadRegistryFile(const std::string& path, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(error, path, "cannot be opened for reading");
  json document;
  try {
    document = json::parse(file);
  } catch (const json::exception& fault) {
    return Fail(error, path, std::string("not valid JSON: ") + fault.what());
  }
  if (!document.is_object()) return Fail(error, path, "the top level must be an object of key paths");
  std::vector<StagedKey> staged;
  for (const auto& [keyPath, values] : document.items()) {
    StagedKey key;
    std::string fault;
    if (!StageKey(keyPath, values, &key, &fault)) return Fail(error, path, fault);
    staged.push_back(std::move(key));
  }
  for (const StagedKey& key : staged) {
    HKEY opened = nullptr;
    if (RegCreateKeyEx(key.root, key.subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                       &opened, nullptr) != ERROR_SUCCESS) {
      return Fail(error, path, "key '" + key.subKey + "' could not be created");
    }
    for (const StagedValue& value : key.values) {
      RegSetValueEx(opened, value.name.c_str(), 0, value.type, value.data.data(), static_cast<DWORD>(value.data.size()));
    }
    RegCloseKey(opened);
  }
  return true;
}

bool SaveRegistryFile(const std::string& path, std::string* error) {
  json document = json::object();
  for (const RootName& root : kRootNames) CollectKeys(root.key, root.name, &document);
  std::string reason;
  if (ReplaceFileWith(path, document.dump(2, ' ', false, json::error_handler_t::replace) + '\n', &reason)) return true;
  return Fail(error, path, "could not be written: " + reason);
}

}  // namespace platform
