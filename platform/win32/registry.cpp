// The registry tree and the key-handle API over it. Names compare without
// regard to ASCII case; sub-keys are kept in that order and values in the
// order they were first set, so enumeration is deterministic.
#include "platform/win32/registry.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct RegistryValue {
  std::string name;
  DWORD type = REG_SZ;
  std::vector<BYTE> data;
};

struct RegistryNode {
  std::string name;
  RegistryNode* parent = nullptr;
  std::map<std::string, std::shared_ptr<RegistryNode>> children;  // by folded name
  std::vector<RegistryValue> values;
  bool deleted = false;
};

}  // namespace

// An opened key: the node it was opened on, kept alive while the handle
// lives. The four root records only serve as addresses; their nodes are the
// current tree's roots.
struct RegistryKeyRecord {
  REGSAM access = KEY_ALL_ACCESS;
  std::shared_ptr<RegistryNode> node;
};

RegistryKeyRecord registryClassesRoot;
RegistryKeyRecord registryCurrentUser;
RegistryKeyRecord registryLocalMachine;
RegistryKeyRecord registryUsers;

namespace {

constexpr std::array<HKEY, 4> kRoots = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS};

// Compares addresses only: a stale handle is never dereferenced.
int RootIndex(HKEY key) {
  for (std::size_t i = 0; i < kRoots.size(); ++i) {
    if (kRoots[i] == key) return static_cast<int>(i);
  }
  return -1;
}

struct RegistryState {
  std::array<std::shared_ptr<RegistryNode>, 4> roots;
  std::unordered_map<HKEY, std::unique_ptr<RegistryKeyRecord>> openKeys;
  RegistryState() { MakeRoots(); }
  void MakeRoots() {
    for (auto& root : roots) root = std::make_shared<RegistryNode>();
  }
};

RegistryState& State() {
  static RegistryState state;
  return state;
}

std::string Fold(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return folded;
}

bool SameName(std::string_view a, std::string_view b) { return a.size() == b.size() && Fold(a) == Fold(b); }

std::vector<std::string_view> PathParts(const char* path) {
  std::vector<std::string_view> parts;
  if (path == nullptr) return parts;
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t slash = rest.find('\\');
    const std::string_view part = rest.substr(0, slash);
    if (!part.empty()) parts.push_back(part);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return parts;
}

// The node behind a handle, if the handle is live and grants `needed`.
LONG Resolve(HKEY key, REGSAM needed, std::shared_ptr<RegistryNode>* node) {
  RegistryState& state = State();
  if (const int root = RootIndex(key); root >= 0) {
    *node = state.roots[static_cast<std::size_t>(root)];
    return ERROR_SUCCESS;
  }
  const auto found = state.openKeys.find(key);
  if (found == state.openKeys.end()) return ERROR_INVALID_HANDLE;
  const RegistryKeyRecord& record = *found->second;
  *node = record.node;
  if ((*node)->deleted) return ERROR_KEY_DELETED;
  if ((record.access & needed) != needed) return ERROR_ACCESS_DENIED;
  return ERROR_SUCCESS;
}

HKEY NewHandle(std::shared_ptr<RegistryNode> node, REGSAM access) {
  auto record = std::make_unique<RegistryKeyRecord>(RegistryKeyRecord{access, std::move(node)});
  const HKEY handle = record.get();
  State().openKeys.emplace(handle, std::move(record));
  return handle;
}

std::shared_ptr<RegistryNode> Child(const RegistryNode& node, std::string_view name) {
  const auto found = node.children.find(Fold(name));
  return found != node.children.end() ? found->second : nullptr;
}

RegistryValue* FindValue(RegistryNode& node, const char* name) {
  const std::string_view wanted = name != nullptr ? name : "";
  for (RegistryValue& value : node.values) {
    if (SameName(value.name, wanted)) return &value;
  }
  return nullptr;
}

void MarkDeleted(RegistryNode& node) {
  node.deleted = true;
  for (auto& [name, child] : node.children) MarkDeleted(*child);
}

// String types are stored with their terminators, so a reader always finds
// a terminated string whatever size the writer passed.
std::vector<BYTE> Normalised(DWORD type, const BYTE* data, DWORD size) {
  std::vector<BYTE> bytes(data, data + size);
  if (type == REG_SZ || type == REG_EXPAND_SZ) {
    if (bytes.empty() || bytes.back() != 0) bytes.push_back(0);
  } else if (type == REG_MULTI_SZ) {
    std::vector<BYTE> canonical;
    std::size_t start = 0;
    while (start < bytes.size() && bytes[start] != 0) {
      std::size_t end = start;
      while (end < bytes.size() && bytes[end] != 0) ++end;
      canonical.insert(canonical.end(), bytes.begin() + static_cast<std::ptrdiff_t>(start),
                       bytes.begin() + static_cast<std::ptrdiff_t>(end));
      canonical.push_back(0);
      start = end + 1;
    }
    canonical.push_back(0);
    bytes = std::move(canonical);
  }
  return bytes;
}

bool IsStoredType(DWORD type) {
  return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_BINARY || type == REG_DWORD || type == REG_MULTI_SZ;
}

// Copies `text` and its terminator into a buffer of *size characters;
// *size becomes the text's length, or the room needed when it does not fit.
LONG CopyName(const std::string& text, char* buffer, DWORD* size) {
  if (size == nullptr || buffer == nullptr) return ERROR_INVALID_PARAMETER;
  if (*size < text.size() + 1) {
    *size = static_cast<DWORD>(text.size() + 1);
    return ERROR_MORE_DATA;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  *size = static_cast<DWORD>(text.size());
  return ERROR_SUCCESS;
}

LONG CopyData(const std::vector<BYTE>& bytes, BYTE* data, DWORD* size) {
  if (size == nullptr) return data != nullptr ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  const DWORD room = *size;
  *size = static_cast<DWORD>(bytes.size());
  if (data == nullptr) return ERROR_SUCCESS;
  if (room < bytes.size()) return ERROR_MORE_DATA;
  std::copy(bytes.begin(), bytes.end(), data);
  return ERROR_SUCCESS;
}

void ClearFileTime(FILETIME* time) {
  if (time != nullptr) *time = FILETIME{};
}

}  // namespace

LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD, REGSAM access, HKEY* result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::shared_ptr<RegistryNode> node;
  if (const LONG status = Resolve(key, 0, &node); status != ERROR_SUCCESS) return status;
  for (const std::string_view part : PathParts(subKey)) {
    node = Child(*node, part);
    if (node == nullptr) return ERROR_FILE_NOT_FOUND;
  }
  *result = NewHandle(std::move(node), access);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD, char*, DWORD, REGSAM access, const SECURITY_ATTRIBUTES*,
                    HKEY* result, DWORD* disposition) {
  if (result == nullptr || subKey == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::shared_ptr<RegistryNode> node;
  if (const LONG status = Resolve(key, KEY_CREATE_SUB_KEY, &node); status != ERROR_SUCCESS) return status;
  DWORD outcome = REG_OPENED_EXISTING_KEY;
  for (const std::string_view part : PathParts(subKey)) {
    std::shared_ptr<RegistryNode>& child = node->children[Fold(part)];
    if (child == nullptr) {
      child = std::make_shared<RegistryNode>();
      child->name = std::string(part);
      child->parent = node.get();
      outcome = REG_CREATED_NEW_KEY;
    }
    node = child;
  }
  if (disposition != nullptr) *disposition = outcome;
  *result = NewHandle(std::move(node), access);
  return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
  if (RootIndex(key) >= 0) return ERROR_SUCCESS;
  return State().openKeys.erase(key) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueEx(HKEY key, const char* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  std::shared_ptr<RegistryNode> node;
  if (const LONG status = Resolve(key, KEY_QUERY_VALUE, &node); status != ERROR_SUCCESS) return status;
  const RegistryValue* value = FindValue(*node, name);
  if (value == nullptr) return ERROR_FILE_NOT_FOUND;
  if (type != nullptr) *type = value->type;
  return CopyData(value->data, data, size);
}

LONG RegSetValueEx(HKEY key, const char* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (!IsStoredType(type) || (data == nullptr && size != 0) || (type == REG_DWORD && size != sizeof(DWORD))) {
    return ERROR_INVALID_PARAMETER;
  }
  std::shared_ptr<RegistryNode> node;
  if (const LONG status = Resolve(key, KEY_SET_VALUE, &node); status != ERROR_SUCCESS) return status;
  RegistryValue* value = FindValue(*node, name);
  if (value == nullptr) {
    node->values.push_back(RegistryValue{name != nullptr ? name : "", type, {}});
    value = &node->values.back();
  }
  value->type = type;
  value->data = Normalised(type, data, size);
  return ERROR_SUCCESS;
}

LONG RegDeleteValue(HKEY key, const char* name) {
  std::shared_ptr<RegistryNode> node;
  if (const LONG status = Resolve(key, KEY_SET_VALUE, &node); status != ERROR_SUCCESS) return status;
  const RegistryValue* value = FindValue(*node, name);
  if (value == nullptr) return ERROR_FILE_NOT_FOUND;
  node->values.erase(node->values.begin() + (value - node->values.data()));
  return ERROR_SUCCESS;
}

LONG RegDeleteKey(HKEY key, const char* subKey) {
  const std::vector<std::string_view> parts = PathParts(subKey);
  if (parts.empty()) return ERROR_INVALID_PARAMETER;
  std::shared_ptr<RegistryNode> node;
  if (const LONG status = Resolve(key, 0, &node); status != ERROR_SUCCESS) return status;
  for (const std::string_view part : parts) {
    node = Child(*node, part);
    if (node == nullptr) return ERROR_FILE_NOT_FOUND;
  }
  if (!node->children.empty()) return ERROR_ACCESS_DENIED;
  MarkDeleted(*node);
  node->parent->children.erase(Fold(node->name));
  return ERROR_SUCCESS;
}

LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, char* keyClass, DWORD* classSize,
                  FILETIME* lastWrite) {
  std::shared_ptr<RegistryNode> node;
  if (const LONG status = Resolve(key, KEY_ENUMERATE_SUB_KEYS, &node); status != ERROR_SUCCESS) return status;
  if (index >= node->children.size()) return ERROR_NO_MORE_ITEMS;
  const RegistryNode& child = *std::next(node->children.begin(), static_cast<std::ptrdiff_t>(index))->second;
  if (const LONG status = CopyName(child.name, name, nameSize); status != ERROR_SUCCESS) return status;
  if (keyClass != nullptr && classSize != nullptr && *classSize > 0) keyClass[0] = '\0';
  if (classSize != nullptr) *classSize = 0;
  ClearFileTime(lastWrite);
  return ERROR_SUCCESS;
}

LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD*, DWORD* type, BYTE* data,
                  DWORD* dataSize) {
  std::shared_ptr<RegistryNode> node;
  if (const LONG status = Resolve(key, KEY_QUERY_VALUE, &node); status != ERROR_SUCCESS) return status;
  if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  const RegistryValue& value = node->values[index];
  const LONG nameStatus = CopyName(value.name, name, nameSize);
  if (nameStatus != ERROR_SUCCESS && nameStatus != ERROR_MORE_DATA) return nameStatus;
  if (type != nullptr) *type = value.type;
  const LONG dataStatus = CopyData(value.data, data, dataSize);
  return nameStatus != ERROR_SUCCESS ? nameStatus : dataStatus;
}

LONG RegQueryInfoKey(HKEY key, char* keyClass, DWORD* classSize, DWORD*, DWORD* subKeys, DWORD* maxSubKeyLength,
                     DWORD* maxClassLength, DWORD* values, DWORD* maxValueNameLength, DWORD* maxValueLength,
                     DWORD* securityDescriptorSize, FILETIME* lastWrite) {
  std::shared_ptr<RegistryNode> node;
  if (const LONG status = Resolve(key, KEY_QUERY_VALUE, &node); status != ERROR_SUCCESS) return status;
  if (keyClass != nullptr && classSize != nullptr && *classSize > 0) keyClass[0] = '\0';
  if (classSize != nullptr) *classSize = 0;
  std::size_t longestKey = 0;
  for (const auto& [folded, child] : node->children) longestKey = std::max(longestKey, child->name.size());
  std::size_t longestName = 0;
  std::size_t longestData = 0;
  for (const RegistryValue& value : node->values) {
    longestName = std::max(longestName, value.name.size());
    longestData = std::max(longestData, value.data.size());
  }
  const auto put = [](DWORD* out, std::size_t number) {
    if (out != nullptr) *out = static_cast<DWORD>(number);
  };
  put(subKeys, node->children.size());
  put(maxSubKeyLength, longestKey);
  put(maxClassLength, 0);
  put(values, node->values.size());
  put(maxValueNameLength, longestName);
  put(maxValueLength, longestData);
  put(securityDescriptorSize, 0);
  ClearFileTime(lastWrite);
  return ERROR_SUCCESS;
}

LONG RegOpenKey(HKEY key, const char* subKey, HKEY* result) {
  if (result != nullptr && PathParts(subKey).empty()) {
    std::shared_ptr<RegistryNode> node;
    const LONG status = Resolve(key, 0, &node);
    *result = status == ERROR_SUCCESS ? key : nullptr;
    return status;
  }
  return RegOpenKeyEx(key, subKey, 0, KEY_ALL_ACCESS, result);
}

LONG RegCreateKey(HKEY key, const char* subKey, HKEY* result) {
  return RegCreateKeyEx(key, subKey != nullptr ? subKey : "", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, result, nullptr);
}

LONG RegQueryValue(HKEY key, const char* subKey, char* value, LONG* size) {
  if (size != nullptr && *size < 0) return ERROR_INVALID_PARAMETER;
  HKEY opened = nullptr;
  if (const LONG status = RegOpenKeyEx(key, subKey, 0, KEY_QUERY_VALUE, &opened); status != ERROR_SUCCESS) {
    return status;
  }
  DWORD type = REG_SZ;
  DWORD room = size != nullptr ? static_cast<DWORD>(*size) : 0;
  LONG status = RegQueryValueEx(opened, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &room);
  RegCloseKey(opened);
  if (status == ERROR_FILE_NOT_FOUND) {
    static const BYTE kEmpty[] = {0};
    type = REG_SZ;
    room = size != nullptr ? static_cast<DWORD>(*size) : 0;
    status = CopyData(std::vector<BYTE>(kEmpty, kEmpty + 1), reinterpret_cast<BYTE*>(value), &room);
  }
  if (status == ERROR_SUCCESS && type != REG_SZ && type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
  if (size != nullptr) *size = static_cast<LONG>(room);
  return status;
}

namespace platform {

void ClearRegistry() {
  RegistryState& state = State();
  for (auto& root : state.roots) MarkDeleted(*root);
  state.MakeRoots();
}

}  // namespace platform
