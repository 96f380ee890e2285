// The module loader: code libraries with entry points, data modules, and the
// refusal of anything but an absolute path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win32/errors.h"
#include "platform/win32/module.h"
#include "tests/platform/temp_folder.h"

namespace {

// The loader is tested with a small library that logs its entry point calls to a file, so the
// tests can check when attach and detach happen and not just whether a load succeeds. Environment
// variables tell the library where to log and what to answer, and must be set before it is loaded.
// The module table tests need no such library and look at the executable and at resource files
// opened as data. Failures are checked through GetLastError directly after the failing call,
// before another call can replace the code.
const std::string kFixture = ENTRY_POINT_FIXTURE_PATH;

// Controls the fixture library's start-up answer and collects its entry
// point calls for one test.
class EntryPointFixture : public ::testing::Test {
 protected:
  // The new temporary folder means an empty log for each test. The answer variable is removed as
  // well, in case the process inherited one.
  void SetUp() override {
    logPath_ = folder_.path() / "entry.log";
    setenv("ENTRY_POINT_FIXTURE_LOG", logPath_.c_str(), 1);
    unsetenv("ENTRY_POINT_FIXTURE_ANSWER");
  }
  // The environment belongs to the whole process and would otherwise carry over into later tests.
  void TearDown() override {
    unsetenv("ENTRY_POINT_FIXTURE_LOG");
    unsetenv("ENTRY_POINT_FIXTURE_ANSWER");
  }
  // Returns the whole log since the test began. If the file does not exist, nothing is read and
  // the result is empty, which is how a test sees that no entry point ran.
  std::string Calls() const {
    std::ifstream file(logPath_);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

  TempFolder folder_;
  std::filesystem::path logPath_;
};

using FixtureModuleFunction = HMODULE (*)();

// Loads are counted: the second returns the same handle without another attach, so it takes two
// frees to reach the detach.
TEST_F(EntryPointFixture, LoadRunsTheEntryPointOnceAndTheLastFreeDetaches) {
  const HMODULE module = LoadLibrary(kFixture.c_str());
  ASSERT_NE(module, nullptr) << platform::LastModuleError();
  EXPECT_EQ(Calls(), "attach\n");

  // The library's static initialisation was told which module it is.
  const auto loadingModule = reinterpret_cast<FixtureModuleFunction>(GetProcAddress(module, "EntryPointFixtureModule"));
  ASSERT_NE(loadingModule, nullptr);
  EXPECT_EQ(loadingModule(), module);
  // Once the load is over, the loading module is the executable again.
  EXPECT_EQ(platform::LoadingModule(), GetModuleHandle(nullptr));

  EXPECT_EQ(LoadLibrary(kFixture.c_str()), module);
  EXPECT_EQ(Calls(), "attach\n");
  EXPECT_EQ(GetModuleHandle("entry_point_fixture.so"), module);
  // Module names are compared without regard to case.
  EXPECT_EQ(GetModuleHandle("ENTRY_POINT_FIXTURE.SO"), module);
  EXPECT_EQ(platform::ModulePath(module), std::filesystem::canonical(kFixture).string());
  EXPECT_FALSE(platform::IsDataModule(module));

  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(Calls(), "attach\n");
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(Calls(), "attach\ndetach\n");
  EXPECT_EQ(GetModuleHandle("entry_point_fixture.so"), nullptr);
  // The handle is stale now: refused, not followed.
  EXPECT_FALSE(FreeLibrary(module));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// An answer of 0 makes the load fail, yet the library still gets its detach call before it is
// closed.
TEST_F(EntryPointFixture, ARefusedStartUpFailsTheLoadAndClosesTheLibrary) {
  setenv("ENTRY_POINT_FIXTURE_ANSWER", "0", 1);
  EXPECT_EQ(LoadLibrary(kFixture.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
  EXPECT_NE(platform::LastModuleError().find("entry_point_fixture.so"), std::string::npos);
  EXPECT_EQ(Calls(), "attach\ndetach\n");
  EXPECT_EQ(GetModuleHandle("entry_point_fixture.so"), nullptr);

  // Nothing of the refused load lingers: the next load starts afresh.
  unsetenv("ENTRY_POINT_FIXTURE_ANSWER");
  const HMODULE module = LoadLibrary(kFixture.c_str());
  ASSERT_NE(module, nullptr);
  // The log is not cleared between loads, so the first two lines belong to the refused one.
  EXPECT_EQ(Calls(), "attach\ndetach\nattach\n");
  EXPECT_TRUE(FreeLibrary(module));
}

TEST_F(EntryPointFixture, OnlyAbsolutePathsAreOpenedEvenWhenTheCurrentDirectoryHoldsTheFile) {
  // Puts the file within reach of a relative name, so a refusal comes from the form of the path
  // and not from a missing file.
  const CurrentDirectory inFixtureFolder(std::filesystem::path(kFixture).parent_path());
  struct Case {
    const char* path;
    LONG error;
  };
  // Relative paths are reported as not found, while empty and null ones are parameter errors.
  for (const Case& refused : {Case{"entry_point_fixture.so", ERROR_MOD_NOT_FOUND},
                              Case{"./entry_point_fixture.so", ERROR_MOD_NOT_FOUND},
                              Case{"../bin/entry_point_fixture.so", ERROR_MOD_NOT_FOUND}, Case{"", ERROR_INVALID_PARAMETER},
                              Case{nullptr, ERROR_INVALID_PARAMETER}}) {
    SCOPED_TRACE(refused.path != nullptr ? refused.path : "(null)");
    EXPECT_EQ(LoadLibrary(refused.path), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(refused.error));
  }
  // Shows that no refused path got as far as running the library's entry point.
  EXPECT_EQ(Calls(), "");
}

// An absent file and one with the wrong content give the same error code; the message has to name
// the file for the two to be told apart.
TEST_F(EntryPointFixture, FilesThatAreNotLibrariesAreRefusedWithTheirPath) {
  const std::string missing = (folder_.path() / "missing.so").string();
  const std::string notALibrary = folder_.Write("text.so", "not a library");
  for (const std::string& path : {missing, notALibrary}) {
    EXPECT_EQ(LoadLibrary(path.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_NE(platform::LastModuleError().find(std::filesystem::path(path).filename().string()), std::string::npos);
  }
}

TEST(ModuleTable, TheExecutableIsTheNullModule) {
  const HMODULE executable = GetModuleHandle(nullptr);
  ASSERT_NE(executable, nullptr);
  // The executable comes first in the list of modules.
  EXPECT_EQ(platform::LoadedModules().front(), executable);
  EXPECT_EQ(GetModuleHandle("platform_tests"), executable);
  // On Linux this link points to the running program, which gives an expected path that does not
  // depend on the module table.
  const std::string path = std::filesystem::read_symlink("/proc/self/exe").string();
  char buffer[4096];
  // The returned length leaves out the terminator.
  EXPECT_EQ(GetModuleFileName(nullptr, buffer, sizeof buffer), path.size());
  EXPECT_EQ(buffer, path);
  EXPECT_EQ(GetModuleFileName(executable, buffer, sizeof buffer), path.size());
  // The executable's handle cannot be freed like that of a loaded library.
  EXPECT_FALSE(FreeLibrary(executable));
  EXPECT_EQ(GetProcAddress(executable, "no_such_symbol_anywhere"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
}

// Five bytes hold four characters of the path and the terminator. The return value is then the
// buffer size, 5, and together with the error code this signals that the name was cut.
TEST(ModuleTable, AShortBufferGetsATerminatedPrefixOfTheFileName) {
  char buffer[5] = "xxxx";
  EXPECT_EQ(GetModuleFileName(nullptr, buffer, sizeof buffer), sizeof buffer);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::string(buffer), std::filesystem::read_symlink("/proc/self/exe").string().substr(0, 4));
}

TEST(ModuleTable, DataModulesOpenOnceAndRefuseDamagedFiles) {
  TempFolder folder;
  const std::string good = folder.Write("GOOD.RSL", "string 7 \"seven\"\n");
  const HMODULE module = LoadLibraryEx(good.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << platform::LastModuleError();
  EXPECT_TRUE(platform::IsDataModule(module));
  // Opening the file again gives the same handle and adds to its count, hence the two frees below.
  EXPECT_EQ(LoadLibraryEx(good.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), module);
  EXPECT_EQ(GetModuleHandle("good.rsl"), module);
  // A data module has no code, so no symbol can be found in it.
  EXPECT_EQ(GetProcAddress(module, "anything"), nullptr);
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_TRUE(FreeLibrary(module));
  EXPECT_EQ(GetModuleHandle("GOOD.RSL"), nullptr);

  const std::string damaged = folder.Write("BAD.RSL", "string 1 \"one\"\n\ncursor 131 0 0\n");
  EXPECT_EQ(LoadLibraryEx(damaged.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
  EXPECT_NE(platform::LastModuleError().find("BAD.RSL:3: cursor 131 is not closed"), std::string::npos)
      << platform::LastModuleError();

  const std::string missing = (folder.path() / "NONE.RSL").string();
  EXPECT_EQ(LoadLibraryEx(missing.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // GOOD.RSL still exists here and could be reached by its bare name, so the refusal is about the
  // relative path. Its code differs from the one for an absolute path with no file.
  const CurrentDirectory inFolder(folder.path());
  EXPECT_EQ(LoadLibraryEx("GOOD.RSL", nullptr, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // The second argument is reserved and must be null: the same path opened without trouble before.
  int reserved = 0;
  EXPECT_EQ(LoadLibraryEx(good.c_str(), &reserved, LOAD_LIBRARY_AS_DATAFILE), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
