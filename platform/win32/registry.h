// The registry: an in-memory tree of case-insensitive keys under the four
// roots, with typed values, opened through key handles. Narrow names and
// string data are UTF-8. A JSON file fills it at start-up (class
// registration, switches) and can take its contents back.
//
// File format: one object whose keys are full key paths with the root spelled
// out ("HKEY_CLASSES_ROOT\\CLSID\\{...}"), each mapping to an object of
// values. "" names the default value. A JSON string is REG_SZ, an integer
// 0..4294967295 REG_DWORD, {"binary": "0a1b"} REG_BINARY, {"multi": ["a", "b"]}
// REG_MULTI_SZ, {"expand": "..."} REG_EXPAND_SZ; {} is a key without values.
#pragma once

#include <string>

#include "platform/win32/errors.h"
#include "platform/win32/types.h"

// The roots are fixed records, so their handles are constants that never
// need opening or closing.
extern RegistryKeyRecord registryClassesRoot;
extern RegistryKeyRecord registryCurrentUser;
extern RegistryKeyRecord registryLocalMachine;
extern RegistryKeyRecord registryUsers;
inline constexpr HKEY HKEY_CLASSES_ROOT = &registryClassesRoot;
inline constexpr HKEY HKEY_CURRENT_USER = &registryCurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = &registryLocalMachine;
inline constexpr HKEY HKEY_USERS = &registryUsers;

using REGSAM = DWORD;
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// A key opened by a handle that was deleted meanwhile.
inline constexpr LONG ERROR_KEY_DELETED = 1018;

struct FILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
};
struct SECURITY_ATTRIBUTES;

// A null or empty sub-key opens the key itself again (a new handle).
LONG RegOpenKeyEx(HKEY key, const char* subKey, DWORD options, REGSAM access, HKEY* result);
LONG RegCreateKeyEx(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options, REGSAM access,
                    const SECURITY_ATTRIBUTES* security, HKEY* result, DWORD* disposition);
LONG RegCloseKey(HKEY key);
// Null or "" names the default value. With data null, *size receives the
// size needed; a buffer too small gives ERROR_MORE_DATA and the size needed.
LONG RegQueryValueEx(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
// Only the five value types above are stored; a REG_DWORD takes 4 bytes,
// string types get their terminators when the data lacks them.
LONG RegSetValueEx(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG RegDeleteValue(HKEY key, const char* name);
// Only a key without sub-keys can be deleted (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKey(HKEY key, const char* subKey);
// Sub-keys in case-insensitive name order; sizes count characters without
// the terminator on the way out, buffer room with it on the way in.
LONG RegEnumKeyEx(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, char* keyClass,
                  DWORD* classSize, FILETIME* lastWrite);
// Values in the order they were first set.
LONG RegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* reserved, DWORD* type, BYTE* data,
                  DWORD* dataSize);
LONG RegQueryInfoKey(HKEY key, char* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                     DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values, DWORD* maxValueNameLength,
                     DWORD* maxValueLength, DWORD* securityDescriptorSize, FILETIME* lastWrite);
// The older forms: full access, and the default value of a sub-key as text
// (a key without a default value reads as "").
LONG RegOpenKey(HKEY key, const char* subKey, HKEY* result);
LONG RegCreateKey(HKEY key, const char* subKey, HKEY* result);
LONG RegQueryValue(HKEY key, const char* subKey, char* value, LONG* size);

namespace platform {

// Merges a registry file into the tree. A file that cannot be read or is
// not in the format is refused as a whole: *error names the file and the
// fault, and the tree stays as it was.
bool LoadRegistryFile(const std::string& path, std::string* error);
// Writes every key that holds values or has no sub-keys, sorted by path.
bool SaveRegistryFile(const std::string& path, std::string* error = nullptr);
// Empties the tree; handles still open answer ERROR_KEY_DELETED.
void ClearRegistry();

}  // namespace platform
