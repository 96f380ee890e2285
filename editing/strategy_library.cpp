// Finding and loading the environment's strategy library: the environment's
// registry key, the folder check, and the three entry points by name.
#include "editing/strategy_library.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/zengine/app_object.h"
#include "host/zengine/iz_application.h"
#include "platform/com/bstr.h"
#include "platform/com/progid.h"
#include "platform/com/task_memory.h"
#include "platform/trace.h"
#include "platform/win32/code_pages.h"
#include "platform/win32/registry.h"

namespace {

// Room for the path and its terminating zero; the registry read is offered one byte fewer, 511.
constexpr DWORD kPathBufferSize = 512;

// A backslash or control character would open another key than the environment's.
bool IsPlainKeyName(const std::string& name) {
  // Bytes are compared unsigned because plain char may be signed: 0xE9 would otherwise turn
  // negative, fall below 0x20 and be refused as a control character. An empty name is refused too.
  return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '\\' || byte < 0x20 || byte == 0x7F;
  });
}

// Compares text only, without asking the disk. Normalising first resolves dot-dot parts: with the
// library folder C:\Host\Lib, the path C:\Host\Lib\..\Other\x.dll gives the folder C:\Host\Other
// and is refused. A file in a subfolder is refused as well.
bool IsInHostLibraryFolder(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(path).lexically_normal().parent_path();
  return folder == fs::path(host::LibraryFolder()).lexically_normal();
}

HRESULT ActiveEnvironmentName(IZApplication* application, std::string* name) {
  BSTR wide = nullptr;
  HRESULT result = application->GetActiveEnvironmentName(&wide);
  if (FAILED(result)) return result;
  // SysStringLen gives 0 for a null string, so a null name ends up empty and ReadLibraryPath
  // refuses it. With the length passed explicitly, the converter neither counts nor writes a
  // terminator.
  const int length = static_cast<int>(SysStringLen(wide));
  // The converter says how many bytes the name takes.
  const int size = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
  name->assign(static_cast<std::size_t>(size), '\0');
  if (size > 0) WideCharToMultiByte(CP_ACP, 0, wide, length, name->data(), size, nullptr, nullptr);
  SysFreeString(wide);
  return S_OK;
}

HRESULT ActiveEnvironmentProgId(std::string* progId) {
  CLSID id = GUID_NULL;
  HRESULT result = GetActiveEnvironmentId(&id);
  OLECHAR* text = nullptr;
  if (SUCCEEDED(result)) result = ProgIDFromCLSID(id, &text);
  if (FAILED(result)) return result;
  *progId = platform::Utf16ToUtf8(text);
  // ProgIDFromCLSID allocates the text with the COM task allocator, so it is freed here once
  // converted.
  CoTaskMemFree(text);
  return S_OK;
}

}  // namespace

// Unloading invalidates the entry points, so a pointer taken from a getter must not be called
// after this object is gone.
EnvStrategyLibrary::~EnvStrategyLibrary() {
  if (module_ != nullptr) FreeLibrary(module_);
}

// S_OK with an empty path means there is nothing to load; only a failure to get the environment's
// name or identifier is returned as an error.
HRESULT EnvStrategyLibrary::ReadLibraryPath(std::string* path) {
  path->clear();
  host::ComPtr<IZApplication> application;
  if (FAILED(GetAppObject(IZApplication::iid, reinterpret_cast<void**>(application.Out()))) || !application) {
    return S_OK;
  }
  std::string environment;
  std::string progId;
  HRESULT result = ActiveEnvironmentName(application.Get(), &environment);
  if (SUCCEEDED(result)) result = ActiveEnvironmentProgId(&progId);
  if (FAILED(result)) return result;
  if (!IsPlainKeyName(environment)) {
    platform::Trace("strategies", "refused the environment name '" + environment + "'");
    return S_OK;
  }
  const std::string keyName =
      "SOFTWARE\\Vantrel\\Applications\\" + progId + "\\Environments\\" + environment + "\\DefaultCommand\\EnvStrategies";
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return S_OK;
  char buffer[kPathBufferSize] = {};
  // The zero-filled buffer and the withheld last byte keep the text terminated even if the value
  // was stored without its zero. A longer value fails the query and leaves the path empty.
  DWORD size = kPathBufferSize - 1;
  if (RegQueryValueEx(key, "", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS) {
    *path = buffer;
  }
  RegCloseKey(key);
  return S_OK;
}

HRESULT EnvStrategyLibrary::Load() {
  std::string path;
  const HRESULT result = ReadLibraryPath(&path);
  // The path is read before the module is tested, so a repeated call can still return a failure,
  // while the loaded module and its entry points stay as they are.
  if (FAILED(result) || path.empty() || module_ != nullptr) return result;
  if (!IsInHostLibraryFolder(path)) {
    platform::Trace("strategies", "refused '" + path + "': not in the host's library folder");
    return S_OK;
  }
  module_ = LoadLibrary(path.c_str());
  if (module_ == nullptr) return S_OK;
  // GetProcAddress gives null for a name the library does not export, so each entry point needs
  // its own null test even after a successful load.
  handleObjectOf_ = reinterpret_cast<HandleObjectOf>(GetProcAddress(module_, "DetermineHandleServiceObject"));
  handleStrategyOf_ = reinterpret_cast<HandleStrategyOf>(GetProcAddress(module_, "DetermineHandleStrategy"));
  modifyCommandOf_ = reinterpret_cast<ModifyCommandOf>(GetProcAddress(module_, "DetermineModifyCommand"));
  return S_OK;
}
