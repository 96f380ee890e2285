// Module loading: code libraries (shared objects opened with dlopen) and
// resource-only libraries (locale resource files opened as data), both known
// by an HINSTANCE. A code library's entry point runs after it is opened, as on
// the original platform, and a FALSE answer refuses the load.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/types.h"

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;

using FARPROC = void (*)();
// Entry point of a loaded library: reason is DLL_PROCESS_ATTACH or _DETACH.
using ModuleEntryPoint = BOOL (*)(HINSTANCE module, DWORD reason, void* context);

// Opens a code library by path; null when it cannot be opened or its entry
// point refuses (GetLastError tells which). Only absolute paths: nothing is
// searched for, neither in the current directory nor along a library path.
// Opening a path already open counts once more and answers the same handle.
// A refused start-up still gets DLL_PROCESS_DETACH before the library closes.
HMODULE LoadLibrary(const char* path);
// With LOAD_LIBRARY_AS_DATAFILE opens a locale resource file instead; a
// damaged file is refused with ERROR_INVALID_DATA.
HMODULE LoadLibraryEx(const char* path, void* reserved, DWORD flags);
// The last FreeLibrary of a module runs its DLL_PROCESS_DETACH, then closes it.
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, const char* name);
// Null name: the process's own module (the executable); otherwise a loaded
// module by its file name (without regard to case) or by its full path.
HMODULE GetModuleHandle(const char* name);
// Copies the module's full path, truncated to size - 1 and terminated;
// answers the characters copied (size when truncated), 0 for a bad handle.
DWORD GetModuleFileName(HMODULE module, char* buffer, DWORD size);

namespace platform {

// The module whose static initialisation is running now (during LoadLibrary),
// else the executable's module. Code running in a library's static
// initialisation uses it to learn which module it belongs to.
HMODULE LoadingModule();

// Called from a library's static initialisation: the loader runs the entry
// point with DLL_PROCESS_ATTACH after the library is open and with
// DLL_PROCESS_DETACH before it is closed. One entry point per module.
void SetModuleEntryPoint(HMODULE module, ModuleEntryPoint entry, void* context);

// Runs the entry point of a module that was not opened through LoadLibrary
// (the executable, in tests); answers the entry point's result, TRUE if none.
BOOL RunModuleEntryPoint(HMODULE module, DWORD reason);

std::string ModulePath(HMODULE module);
bool IsDataModule(HMODULE module);

// Why the last failed load failed, naming the file (and, for a damaged
// resource file, the line and the problem), for logs and messages.
std::string LastModuleError();

// The executable's module, then every loaded module in load order: the
// order in which resource searches look.
std::vector<HMODULE> LoadedModules();

}  // namespace platform
