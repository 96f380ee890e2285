// Loading component libraries for the classes registered with the host.
#include "host/comkit/create_instance.h"

#include <dlfcn.h>

#include <filesystem>
#include <map>
#include <string_view>

#include "host/basekit/failure_injection.h"
#include "platform/com/progid.h"
#include "platform/com/task_memory.h"
#include "platform/com/bstr.h"
#include "platform/win32/module.h"
#include "platform/win32/registry.h"

namespace {

using GetClassObjectFunction = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadNowFunction = HRESULT (*)();

// Turns a class identifier into an object. CoGetClassObject looks first among the factories
// registered in this process, then takes a library name from the registry, loads that file from
// the host's folder and calls its DllGetClassObject. CoCreateInstance builds on this and lets the
// factory go once it has been asked for the object. Loaded libraries stay in a map keyed by file
// name, so classes from the same file share one module until CoFreeUnusedLibraries drops it.
struct LoadedLibrary {
  HMODULE module = nullptr;
  GetClassObjectFunction getClassObject = nullptr;
  CanUnloadNowFunction canUnloadNow = nullptr;
};

struct ServedClass {
  CLSID clsid;
  IUnknown* factory;
};

std::map<DWORD, ServedClass>& ServedClasses() {
  static std::map<DWORD, ServedClass> classes;
  return classes;
}

IUnknown* ServedFactory(REFCLSID clsid) {
  // The map is ordered by cookie, so when a class is registered twice the lower cookie, the
  // earlier registration, answers until it is revoked.
  for (const auto& [cookie, served] : ServedClasses()) {
    if (served.clsid == clsid) return served.factory;
  }
  return nullptr;
}

std::map<std::string, LoadedLibrary>& Libraries() {
  static std::map<std::string, LoadedLibrary> libraries;
  return libraries;
}

// The registered library file of a class: a bare file name, never a path.
HRESULT RegisteredLibrary(REFCLSID clsid, std::string* fileName) {
  const std::string key = "CLSID\\" + GuidToString(clsid) + "\\InprocServer32";
  char value[256] = {};
  LONG size = sizeof value;
  if (RegQueryValue(HKEY_CLASSES_ROOT, key.c_str(), value, &size) != ERROR_SUCCESS) return REGDB_E_CLASSNOTREG;
  const std::string_view name(value);
  // The name is later joined to the library folder, so one that would lead elsewhere, such as
  // sub/part.so or .., counts as an unregistered class.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
      name == "." || name == "..") {
    return REGDB_E_CLASSNOTREG;
  }
  *fileName = std::string(name);
  return S_OK;
}

HRESULT LoadRegisteredLibrary(const std::string& fileName, LoadedLibrary** library) {
  auto& libraries = Libraries();
  auto found = libraries.find(fileName);
  if (found == libraries.end()) {
    const std::string path = host::LibraryFolder() + "/" + fileName;
    HMODULE module = LoadLibrary(path.c_str());
    if (module == nullptr) return CO_E_DLLNOTFOUND;
    LoadedLibrary loaded;
    loaded.module = module;
    loaded.getClassObject = reinterpret_cast<GetClassObjectFunction>(GetProcAddress(module, "DllGetClassObject"));
    loaded.canUnloadNow = reinterpret_cast<CanUnloadNowFunction>(GetProcAddress(module, "DllCanUnloadNow"));
    // A library without this export can supply no factory, so it is unloaded and not entered in
    // the map. A missing DllCanUnloadNow is accepted, but such a library then stays loaded.
    if (loaded.getClassObject == nullptr) {
      FreeLibrary(module);
      return CO_E_ERRORINDLL;
    }
    found = libraries.emplace(fileName, loaded).first;
  }
  *library = &found->second;
  return S_OK;
}

}  // namespace

HRESULT CoGetClassObject(REFCLSID clsid, DWORD, void*, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  // A served class's answer is final: a refused interface does not fall back to the registry.
  if (IUnknown* served = ServedFactory(clsid)) return served->QueryInterface(riid, object);
  std::string fileName;
  HRESULT result = RegisteredLibrary(clsid, &fileName);
  if (FAILED(result)) return result;
  LoadedLibrary* library = nullptr;
  result = LoadRegisteredLibrary(fileName, &library);
  if (FAILED(result)) return result;
  return library->getClassObject(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  IClassFactory* factory = nullptr;
  HRESULT result = CoGetClassObject(clsid, context, nullptr, IClassFactory::iid, reinterpret_cast<void**>(&factory));
  if (FAILED(result)) return result;
  result = factory->CreateInstance(outer, riid, object);
  // The reference from CoGetClassObject is given back whether or not the creation succeeded.
  factory->Release();
  return result;
}

HRESULT ZCoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object, int) {
  // Cleared here because an injected failure returns before CoCreateInstance would do it; a null
  // slot is left for that call to refuse.
  if (object != nullptr) *object = nullptr;
  const HRESULT injected = host::InjectedFailure("ZCoCreateInstance " + GuidToString(clsid));
  if (FAILED(injected)) return injected;
  return CoCreateInstance(clsid, outer, context, riid, object);
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD, DWORD, DWORD* cookie) {
  if (factory == nullptr || cookie == nullptr) return E_INVALIDARG;
  // Cookies start at 1, which leaves 0 for ServeClassObject to report a refusal.
  static DWORD next = 1;
  factory->AddRef();
  *cookie = next++;
  ServedClasses().emplace(*cookie, ServedClass{clsid, factory});
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  auto& classes = ServedClasses();
  const auto found = classes.find(cookie);
  if (found == classes.end()) return E_INVALIDARG;
  IUnknown* factory = found->second.factory;
  // The entry goes first, so that code run by a final Release finds no entry for a factory being
  // destroyed.
  classes.erase(found);
  factory->Release();
  return S_OK;
}

FARPROC host::ClassLibraryExport(REFCLSID clsid, const char* name) {
  std::string fileName;
  LoadedLibrary* library = nullptr;
  // Only the registry is consulted here, so a class the host serves itself yields an export only
  // if it is registered there as well.
  if (FAILED(RegisteredLibrary(clsid, &fileName)) || FAILED(LoadRegisteredLibrary(fileName, &library))) return nullptr;
  return GetProcAddress(library->module, name);
}

void CoFreeUnusedLibraries() {
  auto& libraries = Libraries();
  for (auto it = libraries.begin(); it != libraries.end();) {
    // S_FALSE is a success code too but means the library is still in use, hence the exact
    // comparison with S_OK.
    if (it->second.canUnloadNow != nullptr && it->second.canUnloadNow() == S_OK) {
      FreeLibrary(it->second.module);
      it = libraries.erase(it);
    } else {
      ++it;
    }
  }
}

namespace host {

std::string LibraryFolder() {
  Dl_info info{};
  // Looking up this function's own address names the binary that contains it, so the folder does
  // not depend on the working directory unless the lookup fails.
  if (dladdr(reinterpret_cast<void*>(&LibraryFolder), &info) == 0 || info.dli_fname == nullptr) return ".";
  std::error_code error;
  const auto path = std::filesystem::weakly_canonical(info.dli_fname, error);
  return error ? std::string(".") : path.parent_path().string();
}

std::string ClassDisplayName(REFCLSID clsid) {
  OLECHAR* progId = nullptr;
  if (SUCCEEDED(ProgIDFromCLSID(clsid, &progId)) && progId != nullptr) {
    std::string name = platform::Utf16ToUtf8(progId);
    // The identifier's text is task memory owned by this caller, freed once it has been converted.
    CoTaskMemFree(progId);
    return name;
  }
  return GuidToString(clsid);
}

}  // namespace host
