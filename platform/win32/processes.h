// Starting and ending other programs. The "system folder" is the folder of
// the platform library, where the host keeps the programs its commands may
// start. A program is started only by its absolute application name, never
// found on a search path and never through a shell; the command line gives
// its arguments (split at blanks). Each start and end is traced ("program").
#pragma once

#include <string>

#include "platform/win32/types.h"

using HANDLE = void*;

inline constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;
inline constexpr DWORD STILL_ACTIVE = 0x103;
inline constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
inline constexpr DWORD STARTF_USEPOSITION = 0x00000004;
inline constexpr DWORD STARTF_FORCEOFFFEEDBACK = 0x00000080;

struct STARTUPINFOA {
  DWORD cb = sizeof(STARTUPINFOA);
  DWORD dwX = 0;
  DWORD dwY = 0;
  DWORD dwFlags = 0;
  WORD wShowWindow = 0;
};

struct PROCESS_INFORMATION {
  HANDLE hProcess = nullptr;
  HANDLE hThread = nullptr;
  DWORD dwProcessId = 0;
  DWORD dwThreadId = 0;
};

// The folder's path and its length; 0 when it does not fit (with the
// terminator) into size bytes.
UINT GetSystemDirectoryA(char* buffer, UINT size);
// FALSE (GetLastError ERROR_FILE_NOT_FOUND or ERROR_INVALID_PARAMETER) for a
// missing or relative application name or a program that cannot run.
BOOL CreateProcessA(const char* applicationName, char* commandLine, void* processAttributes, void* threadAttributes,
                    BOOL inheritHandles, DWORD creationFlags, void* environment, const char* currentDirectory,
                    STARTUPINFOA* startupInfo, PROCESS_INFORMATION* processInformation);
// STILL_ACTIVE while the program runs, else its exit code.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);
BOOL TerminateProcess(HANDLE process, UINT exitCode);
// Process and thread handles; a running program goes on without them.
BOOL CloseHandle(HANDLE handle);

namespace platform {

// Ends the running program started from that file name as its user closes
// it; false when no such program runs.
bool CloseProgram(const std::string& fileName);

}  // namespace platform
