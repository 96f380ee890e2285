// The process's module table: code libraries opened with dlopen, locale
// resource files opened as data, and the executable itself. Every handle
// callers pass in is checked against the table before it is followed.
#include "platform/win32/module.h"

#include <dlfcn.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/win32/cursor.h"
#include "platform/win32/errors.h"
#include "platform/win32/module_table.h"
#include "platform/win32/resource_script.h"

namespace {

namespace fs = std::filesystem;

// A locale resource file is a few hundred kilobytes at most; anything far
// larger is not one.
constexpr std::uintmax_t kMaxDataFileBytes = 16u * 1024u * 1024u;

// Handles are the addresses of these records. The unique_ptrs keep each address fixed while the
// vector grows or shrinks around it.
struct ModuleTable {
  // Kept out of the loaded list, so it takes no part in load counting and cannot be freed.
  ModuleRecord executable;
  std::vector<std::unique_ptr<ModuleRecord>> loaded;  // in load order
  // A stack, because a library's static initialisation may load another library before its own
  // dlopen has returned.
  std::vector<HMODULE> loading;                       // innermost last
  // Written by Fail alone. Success does not clear it, and functions that call SetLastError
  // directly leave the older text in place.
  std::string lastError;
};

// Never destroyed: libraries still open at exit may ask about their module
// from their own static destruction, after this file's statics are gone.
ModuleTable& Table() {
  static ModuleTable* table = [] {
    auto* created = new ModuleTable;
    std::error_code failure;
    // With the error_code overload a failed lookup leaves an empty path; the throwing one would
    // abort the table's construction.
    created->executable.path = fs::read_symlink("/proc/self/exe", failure).string();
    created->executable.fileName = fs::path(created->executable.path).filename().string();
    // A null name opens the program itself, so GetProcAddress can also search the executable's
    // exported symbols.
    created->executable.library = dlopen(nullptr, RTLD_NOW);
    return created;
  }();
  return *table;
}

// The null result lets loaders write "return Fail(...)"; the helpers that answer an optional
// ignore it and return nullopt.
HMODULE Fail(DWORD code, std::string reason) {
  Table().lastError = std::move(reason);
  SetLastError(code);
  return nullptr;
}

// The path a module is known by: absolute, links resolved. Relative paths
// and bare names are refused outright so that nothing is found by a search.
std::optional<std::string> ResolveModulePath(const char* path, DWORD missingCode) {
  if (path == nullptr || *path == '\0') {
    Fail(ERROR_INVALID_PARAMETER, "no module path was given");
    return std::nullopt;
  }
  // Has to come before canonical, which would complete a relative path from the current directory.
  if (!fs::path(path).is_absolute()) {
    Fail(ERROR_MOD_NOT_FOUND, std::string("'") + path + "' is not an absolute path; modules are opened only by their full path");
    return std::nullopt;
  }
  std::error_code failure;
  // Different spellings and links to one file end as the same string, which is what lets
  // FindLoaded recognise a library that is already open.
  const fs::path resolved = fs::canonical(path, failure);
  if (failure || !fs::is_regular_file(resolved, failure)) {
    Fail(missingCode, std::string(path) + ": no such file");
    return std::nullopt;
  }
  return resolved.string();
}

// The same file may be open once as code and once as data; the two have separate records and load
// counts.
ModuleRecord* FindLoaded(const std::string& path, bool isData) {
  for (const auto& record : Table().loaded) {
    if (record->path == path && record->isData == isData) return record.get();
  }
  return nullptr;
}

// The reference stays good while other modules are added, and dies with RemoveRecord.
ModuleRecord& AddRecord(const std::string& path, bool isData) {
  auto record = std::make_unique<ModuleRecord>();
  record->path = path;
  record->fileName = fs::path(path).filename().string();
  record->isData = isData;
  Table().loaded.push_back(std::move(record));
  return *Table().loaded.back();
}

void RemoveRecord(ModuleRecord* module) {
  // Cursor records outlive their module; they must not point at it once it is gone.
  for (const auto& [key, cursor] : module->cursors) cursor->module = nullptr;
  auto& loaded = Table().loaded;
  // Destroys the record, so the pointer passed in must not be used after this.
  std::erase_if(loaded, [module](const auto& record) { return record.get() == module; });
}

void CloseCodeModule(ModuleRecord* module) {
  // Closed while the record still exists, because the library's static destruction may ask about
  // its own module.
  dlclose(module->library);
  RemoveRecord(module);
}

std::optional<std::string> ReadDataFile(const std::string& path) {
  std::error_code failure;
  // The size is checked first so that an oversized file is never read into memory.
  const std::uintmax_t bytes = fs::file_size(path, failure);
  if (failure) {
    Fail(ERROR_FILE_NOT_FOUND, path + ": cannot be read");
    return std::nullopt;
  }
  if (bytes > kMaxDataFileBytes) {
    Fail(ERROR_INVALID_DATA, path + ": too large for a locale resource file (" + std::to_string(bytes) + " bytes)");
    return std::nullopt;
  }
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // Tests the input stream, which is in a failed state when the file could not be opened. The
  // output stream is no guide: it also reports failure when an empty file gives it nothing to
  // copy.
  if (!file) {
    Fail(ERROR_FILE_NOT_FOUND, path + ": cannot be read");
    return std::nullopt;
  }
  return std::move(text).str();
}

HMODULE LoadDataModule(const char* path) {
  const auto resolved = ResolveModulePath(path, ERROR_FILE_NOT_FOUND);
  if (!resolved) return nullptr;
  if (ModuleRecord* open = FindLoaded(*resolved, true)) {
    ++open->loadCount;
    return open;
  }
  const auto text = ReadDataFile(*resolved);
  if (!text) return nullptr;
  platform::ResourceSet resources;
  platform::ScriptError error;
  if (!platform::ParseResourceScript(*text, *resolved, resources, &error)) return Fail(ERROR_INVALID_DATA, error.Text());
  // Added only once the script has parsed, so a faulty file leaves no record behind and the next
  // attempt reads it afresh.
  ModuleRecord& record = AddRecord(*resolved, true);
  record.resources = std::move(resources);
  return &record;
}

}  // namespace

namespace platform {

ModuleRecord* FindLiveModule(HMODULE module) {
  ModuleTable& table = Table();
  // Null stands for the executable. Callers for whom null is an error, such as FreeLibrary, have
  // to test it themselves.
  if (module == nullptr || module == &table.executable) return &table.executable;
  for (const auto& record : table.loaded) {
    // Only addresses are compared, so a handle whose record is gone is not followed.
    if (record.get() == module) return record.get();
  }
  return nullptr;
}

// While A's initialisation loads B this answers B, then A again once B's dlopen returns. It no
// longer names a library when that library's entry point runs; the entry point receives its module
// as an argument.
HMODULE LoadingModule() {
  ModuleTable& table = Table();
  return table.loading.empty() ? &table.executable : table.loading.back();
}

// A library has to register by the end of its static initialisation to see DLL_PROCESS_ATTACH,
// which LoadLibrary runs straight after dlopen. An unknown handle is ignored.
void SetModuleEntryPoint(HMODULE module, ModuleEntryPoint entry, void* context) {
  if (ModuleRecord* record = FindLiveModule(module)) {
    record->entry = entry;
    record->entryContext = context;
  }
}

BOOL RunModuleEntryPoint(HMODULE module, DWORD reason) {
  ModuleRecord* record = FindLiveModule(module);
  if (record == nullptr) return FALSE;
  // A module without an entry point counts as having agreed, so plain libraries load.
  return record->entry != nullptr ? record->entry(record, reason, record->entryContext) : TRUE;
}

std::string ModulePath(HMODULE module) {
  const ModuleRecord* record = FindLiveModule(module);
  return record != nullptr ? record->path : std::string();
}

bool IsDataModule(HMODULE module) {
  const ModuleRecord* record = FindLiveModule(module);
  return record != nullptr && record->isData;
}

std::string LastModuleError() { return Table().lastError; }

// A snapshot, the executable first and the rest in load order; a handle in it goes stale when its
// module is freed.
std::vector<HMODULE> LoadedModules() {
  ModuleTable& table = Table();
  std::vector<HMODULE> modules{&table.executable};
  for (const auto& record : table.loaded) modules.push_back(record.get());
  return modules;
}

}  // namespace platform

HMODULE LoadLibrary(const char* path) {
  const auto resolved = ResolveModulePath(path, ERROR_MOD_NOT_FOUND);
  if (!resolved) return nullptr;
  if (ModuleRecord* open = FindLoaded(*resolved, false)) {
    // A repeated load only counts: neither static initialisation nor the entry point runs again.
    ++open->loadCount;
    return open;
  }
  ModuleTable& table = Table();
  // The record exists before dlopen so that the library's static
  // initialisation can find its own module.
  ModuleRecord& record = AddRecord(*resolved, false);
  // On the stack for the length of dlopen only, which is when LoadingModule has to name this
  // library.
  table.loading.push_back(&record);
  record.library = dlopen(resolved->c_str(), RTLD_NOW | RTLD_LOCAL);
  table.loading.pop_back();
  if (record.library == nullptr) {
    // Fetched at once, as dlerror reports the latest failure and clears it when read.
    const char* reason = dlerror();
    RemoveRecord(&record);
    return Fail(ERROR_MOD_NOT_FOUND, *resolved + ": cannot be loaded: " + (reason != nullptr ? reason : "unknown reason"));
  }
  if (platform::RunModuleEntryPoint(&record, DLL_PROCESS_ATTACH) == FALSE) {
    // A library that refuses to start is still told to detach, while its code is loaded, so that
    // it can undo a partial start.
    platform::RunModuleEntryPoint(&record, DLL_PROCESS_DETACH);
    CloseCodeModule(&record);
    return Fail(ERROR_DLL_INIT_FAILED, *resolved + ": the library refused to start");
  }
  return &record;
}

HMODULE LoadLibraryEx(const char* path, void* reserved, DWORD flags) {
  // Any flag bit other than the data-file one is refused, not ignored.
  if (reserved != nullptr || (flags & ~LOAD_LIBRARY_AS_DATAFILE) != 0) {
    return Fail(ERROR_INVALID_PARAMETER, "LoadLibraryEx takes no reserved argument and only LOAD_LIBRARY_AS_DATAFILE");
  }
  return (flags & LOAD_LIBRARY_AS_DATAFILE) != 0 ? LoadDataModule(path) : LoadLibrary(path);
}

BOOL FreeLibrary(HMODULE module) {
  // Null is caught here because FindLiveModule would turn it into the executable.
  ModuleRecord* record = module != nullptr ? platform::FindLiveModule(module) : nullptr;
  if (record == nullptr || record == &Table().executable) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Each successful load needs its own FreeLibrary; only the call that brings the count to zero
  // closes the module.
  if (--record->loadCount > 0) return TRUE;
  if (record->isData) {
    RemoveRecord(record);
  } else {
    // The entry point lives in the library, so it has to run before dlclose.
    platform::RunModuleEntryPoint(record, DLL_PROCESS_DETACH);
    CloseCodeModule(record);
  }
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  const ModuleRecord* record = platform::FindLiveModule(module);
  if (record == nullptr || name == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // A module with no library handle has no symbols to search and ends in ERROR_PROC_NOT_FOUND.
  void* symbol = record->library != nullptr ? dlsym(record->library, name) : nullptr;
  if (symbol == nullptr) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  // The loader's own answer is an object pointer; the caller casts it back to
  // the function type it knows.
  FARPROC function = nullptr;
  // The bytes are copied from one pointer kind to the other, which works only if both have the
  // same size.
  static_assert(sizeof function == sizeof symbol);
  std::memcpy(&function, &symbol, sizeof function);
  return function;
}

// Matches the exact full path, or the file name in any letter case. The executable is tried first,
// then modules in load order, so the earliest of two equal names wins. The load count is not
// raised.
HMODULE GetModuleHandle(const char* name) {
  ModuleTable& table = Table();
  if (name == nullptr) return &table.executable;
  const auto named = [name](const ModuleRecord& record) {
    return record.path == name || strcasecmp(record.fileName.c_str(), name) == 0;
  };
  if (named(table.executable)) return &table.executable;
  for (const auto& record : table.loaded) {
    if (named(*record)) return record.get();
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD size) {
  const ModuleRecord* record = platform::FindLiveModule(module);
  if (record == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // A size of 0 must stop here, since size - 1 below would wrap round to the largest DWORD.
  if (buffer == nullptr || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::size_t length = std::min<std::size_t>(record->path.size(), size - 1);
  std::memcpy(buffer, record->path.data(), length);
  buffer[length] = '\0';
  if (length < record->path.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    // Answering the full size marks a cut-off path, because a complete one gives at most size - 1.
    // "/a/bcd" with size 5 stores "/a/b" and answers 5; with size 7 it fits and answers 6.
    return size;
  }
  return static_cast<DWORD>(length);
}
