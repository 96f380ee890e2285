// Loading the environment's strategy library: from the registry's path in
// the host's library folder, refused with a trace from any other folder,
// and silently absent when the path names no library.
#include "editing/strategy_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/application/application.h"
#include "host/comkit/create_instance.h"
#include "platform/com/bstr.h"
#include "platform/trace.h"
#include "platform/win32/registry.h"

namespace {

namespace fs = std::filesystem;

// Loads the strategy library under different registry paths and environment names, and tells the
// outcome by two signs: whether its entry points are there and what was traced. Load answers S_OK
// in all of these cases, so a refusal shows only in those signs. The fixture starts the
// application first, because the library folder and the environment name come from the host, and
// collects the traces through a sink.
class StrategyLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    sink_ = platform::AddTraceSink([this](const platform::TraceEvent& event) {
      if (event.kind == "strategies") traces_.push_back(event.text);
    });
  }
  void TearDown() override {
    // The sink's lambda holds this fixture's pointer, so it is removed before the fixture goes
    // away, and before the shutdown can trace anything more.
    platform::RemoveTraceSink(sink_);
    application_->Shutdown();
    if (!elsewhere_.empty()) fs::remove_all(elsewhere_);
  }

  // Writes the path under the Draft environment's key, so it counts for a Load that runs with that
  // environment name.
  static void RegisterLibrary(const std::string& path) {
    const std::string key = "SOFTWARE\\Vantrel\\Applications\\SketchHost.Application\\Environments\\Draft"
                            "\\DefaultCommand\\EnvStrategies";
    HKEY opened = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(opened, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                  static_cast<DWORD>(path.size() + 1));
    RegCloseKey(opened);
  }
  static bool Loaded(const EnvStrategyLibrary& library) {
    // Counts as loaded only with all three entry points present.
    return library.handleObjectOf() != nullptr && library.handleStrategyOf() != nullptr &&
           library.modifyCommandOf() != nullptr;
  }

  host::ComPtr<host::Application> application_;
  int sink_ = 0;
  std::vector<std::string> traces_;
  fs::path elsewhere_;
};

TEST_F(StrategyLibraryTest, TheLibraryTheHostNamesIsLoaded) {
  EnvStrategyLibrary library;
  // No path is registered here, so the one in place after the application's start is used.
  ASSERT_EQ(library.Load(), S_OK);
  EXPECT_TRUE(Loaded(library));
  EXPECT_TRUE(traces_.empty());
}

TEST_F(StrategyLibraryTest, ALibraryOutsideTheHostsFolderIsRefused) {
  elsewhere_ = fs::temp_directory_path() / ("strategies-" + std::to_string(::getpid()));
  fs::create_directories(elsewhere_);
  const fs::path copy = elsewhere_ / "envstrategies.so";
  // A copy of the real library, so that its folder is what sets it apart from the one that loads.
  fs::copy_file(host::LibraryFolder() + "/envstrategies.so", copy, fs::copy_options::overwrite_existing);
  // The second path begins with the library folder's own name and leaves it by "..", so comparing
  // the beginnings of the paths would not be enough to refuse it.
  for (const std::string& path : {copy.string(), host::LibraryFolder() + "/../envstrategies.so"}) {
    RegisterLibrary(path);
    traces_.clear();
    EnvStrategyLibrary library;
    ASSERT_EQ(library.Load(), S_OK);
    EXPECT_FALSE(Loaded(library)) << path;
    // One trace for each refusal; the list is cleared for every path.
    ASSERT_EQ(traces_.size(), 1u) << path;
    EXPECT_NE(traces_[0].find("refused"), std::string::npos);
  }
}

// A backslash would reach another environment's key, a control character an odd one.
TEST_F(StrategyLibraryTest, AnEnvironmentNameThatIsNoPlainKeyNameIsRefused) {
  // The literal is split after \x01 because a hex escape takes every hex digit that follows, and
  // the "a" and "f" of "aft" would be read into it.
  for (const char* name : {"Draft\\..\\Other", "Dr\x01" "aft", "Draft\x7F"}) {
    SCOPED_TRACE(name);
    BSTR wide = platform::BstrFromUtf8(name);
    ASSERT_EQ(application_->view().SetEnvironmentName(wide), S_OK);
    SysFreeString(wide);
    traces_.clear();
    EnvStrategyLibrary library;
    ASSERT_EQ(library.Load(), S_OK);
    EXPECT_FALSE(Loaded(library));
    ASSERT_EQ(traces_.size(), 1u);
    EXPECT_NE(traces_[0].find("refused the environment name"), std::string::npos);
  }
}

TEST_F(StrategyLibraryTest, APathNamingNoLibraryLeavesNoEntryPoints) {
  // The path stays within the host's folder, so this reaches the case of a missing file and not
  // the refusal of a foreign folder.
  RegisterLibrary(host::LibraryFolder() + "/no-such-strategies.so");
  EnvStrategyLibrary library;
  EXPECT_EQ(library.Load(), S_OK);
  EXPECT_FALSE(Loaded(library));
}

}  // namespace
