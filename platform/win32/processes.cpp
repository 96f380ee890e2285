// Child programs as process records: started with posix_spawn (no shell, no
// path search), asked and ended through their process ids.
#include "platform/win32/processes.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/trace.h"
#include "platform/win32/errors.h"

// Runs child programs behind handle-style calls and keeps what is known of each in a shared table.
// CreateProcessA spawns the program and files one record under two handles; the later calls look
// the record up, collect the exit with waitpid and remember it, so further questions are answered
// without asking the system again. Closing a handle only drops its table entry, and the program
// runs on. CloseProgram searches the same table, so it reaches only programs with a handle still
// open.
extern char** environ;

namespace {

struct Child {
  pid_t pid = 0;
  std::string name;  // the program's file name
  bool ended = false;
  int exitCode = 0;
};

// Handles are the records' addresses; a record lives while a handle or the
// running program needs it.
std::map<HANDLE, std::shared_ptr<Child>>& Handles() {
  static std::map<HANDLE, std::shared_ptr<Child>> handles;
  return handles;
}

std::shared_ptr<Child> Find(HANDLE handle) {
  const auto found = Handles().find(handle);
  return found != Handles().end() ? found->second : nullptr;
}

// Collects the exit of an ended program without waiting for a running one.
void Poll(Child& child, bool wait) {
  // An exit can be collected only once, and the system may then give the pid to another process,
  // so an ended child is not waited for or signalled again.
  if (child.ended) return;
  int status = 0;
  const pid_t done = waitpid(child.pid, &status, wait ? 0 : WNOHANG);
  // With WNOHANG a running child gives 0 and an error gives -1; both leave the record as it was.
  if (done != child.pid) return;
  child.ended = true;
  // A program ended by a signal has no exit status of its own and is recorded as 0.
  child.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  platform::Trace("program", "end " + child.name);
}

void End(Child& child, UINT exitCode) {
  if (child.ended) return;
  kill(child.pid, SIGTERM);
  // Blocks until the program has gone. Poll stores the code the system reports, so the caller's
  // code must be set after it.
  Poll(child, true);
  child.exitCode = static_cast<int>(exitCode);
}

}  // namespace

UINT GetSystemDirectoryA(char* buffer, UINT size) {
  Dl_info info{};
  std::string folder = ".";
  // The folder is that of the binary containing this function, with links resolved; "." remains if
  // it cannot be found.
  if (dladdr(reinterpret_cast<void*>(&GetSystemDirectoryA), &info) != 0 && info.dli_fname != nullptr) {
    std::error_code error;
    const auto path = std::filesystem::weakly_canonical(info.dli_fname, error);
    if (!error) folder = path.parent_path().string();
  }
  // Too small a buffer gets the size needed, terminator included, while success gives the length
  // without it: "/opt/app" answers 9 for a size of 8, and 8 for a size of 9.
  if (buffer == nullptr || folder.size() + 1 > size) return static_cast<UINT>(folder.size() + 1);
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<UINT>(folder.size());
}

BOOL CreateProcessA(const char* applicationName, char* commandLine, void*, void*, BOOL inheritHandles, DWORD, void*,
                    const char*,
                    STARTUPINFOA* startupInfo, PROCESS_INFORMATION* processInformation) {
  if (applicationName == nullptr || processInformation == nullptr || applicationName[0] != '/') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  struct stat file{};
  if (stat(applicationName, &file) != 0 || !S_ISREG(file.st_mode) || (file.st_mode & S_IXUSR) == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  std::vector<std::string> words;
  std::istringstream line(commandLine != nullptr ? commandLine : "");
  // Splits at whitespace only; quotation marks get no special treatment and stay in the words.
  for (std::string word; line >> word;) words.push_back(word);
  // The command line's first word names the program, as its argv[0].
  if (words.empty()) words.push_back(applicationName);
  std::vector<char*> argv;
  // These pointers lead into words, which must not change until the program is spawned.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Without inherited handles the program reads and writes nothing of ours.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!inheritHandles) {
    for (int stream = 0; stream < 3; ++stream) {
      posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", stream == 0 ? O_RDONLY : O_WRONLY, 0);
    }
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, applicationName, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  auto child = std::make_shared<Child>();
  child->pid = pid;
  child->name = std::filesystem::path(applicationName).filename().string();
  // Two handles, as the original gives a process and a thread handle.
  auto* process = new char;
  auto* thread = new char;
  // Each handle is the address of its own one-byte allocation, so no two open handles are equal.
  // Both lead to the same record, which goes when the second is closed.
  Handles()[process] = child;
  Handles()[thread] = child;
  *processInformation = PROCESS_INFORMATION{process, thread, static_cast<DWORD>(pid), static_cast<DWORD>(pid)};
  std::string where;
  // The start position is not passed to the program; it appears only in the trace.
  if (startupInfo != nullptr && (startupInfo->dwFlags & STARTF_USEPOSITION) != 0) {
    where = " at " + std::to_string(startupInfo->dwX) + "," + std::to_string(startupInfo->dwY);
  }
  platform::Trace("program", "start " + child->name + where);
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode) {
  const std::shared_ptr<Child> child = Find(process);
  if (child == nullptr || exitCode == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Does not wait, so a running program answers STILL_ACTIVE at once.
  Poll(*child, false);
  *exitCode = child->ended ? static_cast<DWORD>(child->exitCode) : STILL_ACTIVE;
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  const std::shared_ptr<Child> child = Find(process);
  if (child == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A program that had already been seen to end keeps its recorded exit code.
  End(*child, exitCode);
  return TRUE;
}

BOOL CloseHandle(HANDLE handle) {
  const auto found = Handles().find(handle);
  if (found == Handles().end()) return FALSE;
  Handles().erase(found);
  delete static_cast<char*>(handle);
  return TRUE;
}

namespace platform {

bool CloseProgram(const std::string& fileName) {
  // Ends at most one program per call. Poll and End change records but not the table, so the
  // loop's iterator stays valid.
  for (const auto& [handle, child] : Handles()) {
    Poll(*child, false);
    if (!child->ended && child->name == fileName) {
      End(*child, 0);
      return true;
    }
  }
  return false;
}

}  // namespace platform
