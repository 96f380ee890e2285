// Child programs: started only by an absolute name, followed, ended.
#include "platform/win32/processes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/errors.h"

namespace {

// Starts, follows and ends real child programs, with the system's sleep as a program that outlasts
// the checks. A start needs an absolute path as its first argument: a bare name or none is refused
// even when the command line names a program. A started program gives two handles, process and
// thread, which are closed separately once it has ended.
TEST(Processes, OnlyAnAbsoluteNameOfAProgramStarts) {
  PROCESS_INFORMATION process{};
  char line[] = "sleep 30";
  EXPECT_FALSE(CreateProcessA("sleep", line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &process));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &process));
  EXPECT_FALSE(CreateProcessA("/no/such/program", line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &process));
  // An absolute name passes the check of its form and fails on the file, hence another error than
  // above.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(process.hProcess, nullptr);
}

TEST(Processes, ARunningProgramIsFollowedAndEnded) {
  PROCESS_INFORMATION process{};
  char line[] = "sleep 30";
  ASSERT_TRUE(CreateProcessA("/bin/sleep", line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &process));
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(process.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_FALSE(platform::CloseProgram("charmap"));
  // The program was started as /bin/sleep but is found by its bare name. The exit code is final as
  // soon as this call returns.
  EXPECT_TRUE(platform::CloseProgram("sleep"));
  ASSERT_TRUE(GetExitCodeProcess(process.hProcess, &code));
  EXPECT_NE(code, STILL_ACTIVE);
  EXPECT_TRUE(TerminateProcess(process.hProcess, 0));  // already ended: nothing to do
  EXPECT_TRUE(CloseHandle(process.hProcess));
  EXPECT_TRUE(CloseHandle(process.hThread));
  EXPECT_FALSE(CloseHandle(process.hThread));
  EXPECT_FALSE(GetExitCodeProcess(process.hProcess, &code));
}

TEST(Processes, TheSystemFolderIsThePlatformLibrarys) {
  char folder[1024] = {};
  const UINT length = GetSystemDirectoryA(folder, sizeof folder);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(folder[0], '/');
  // The length leaves out the ending zero, while the size needed counts it.
  EXPECT_EQ(GetSystemDirectoryA(folder, 2), length + 1);  // too small: the size needed
}

}  // namespace
