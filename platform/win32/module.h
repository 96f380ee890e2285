// Module loading: code libraries (shared objects opened with dlopen) and
// resource-only libraries (locale resource files opened as data), both known
// by an HINSTANCE. A code library's entry point runs after it is opened, as on
// the original platform, and a FALSE answer refuses the load.
#pragma once

#include <string>

#include "platform/win32/types.h"

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002;

using FARPROC = void (*)();
// Entry point of a loaded library: reason is DLL_PROCESS_ATTACH or _DETACH.
using ModuleEntryPoint = BOOL (*)(HINSTANCE module, DWORD reason, void* context);

// Opens a code library by path; null when it cannot be opened or its entry
// point refuses (GetLastError tells which).
HMODULE LoadLibrary(const char* path);
// With LOAD_LIBRARY_AS_DATAFILE opens a locale resource file instead.
HMODULE LoadLibraryEx(const char* path, void* reserved, DWORD flags);
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, const char* name);
// Null name: the process's own module (the executable).
HMODULE GetModuleHandle(const char* name);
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

}  // namespace platform
