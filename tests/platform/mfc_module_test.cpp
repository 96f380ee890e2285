// Module states: which one is current, the resource handle and the resource
// search across modules, and the application object's start-up and shut-down
// through the module's entry point.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/mfc/module_state.h"
#include "platform/mfc/ole_factory.h"
#include "platform/mfc/string.h"
#include "platform/mfc/win_app.h"
#include "platform/win32/module.h"
#include "platform/win32/resources.h"
#include "tests/platform/temp_folder.h"

namespace {

// These tests build module states by hand and make them current with AfxModuleStateScope, which
// puts the previous state back when it ends. Resource lookups and application objects then work on
// that state and not on the executable's. The resource tests add two data modules and switch the
// resource handle between them. The application tests construct an application object while a
// state is current, then drive its start-up and shut-down by running the entry point for the
// executable's own module handle.
TEST(ModuleState, ScopesNestAndTheExecutablesStateIsTheDefault) {
  AFX_MODULE_STATE* executable = AfxGetModuleState();
  EXPECT_EQ(executable->m_hCurrentInstanceHandle, GetModuleHandle(nullptr));
  EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandle(nullptr));
  AFX_MODULE_STATE library;
  AFX_MODULE_STATE other;
  {
    AfxModuleStateScope outer(&library);
    EXPECT_EQ(AfxGetModuleState(), &library);
    {
      AfxModuleStateScope inner(&other);
      EXPECT_EQ(AfxGetModuleState(), &other);
      AfxModuleStateScope none(nullptr);
      EXPECT_EQ(AfxGetModuleState(), &other) << "a null state changes nothing";
    }
    EXPECT_EQ(AfxGetModuleState(), &library);
  }
  EXPECT_EQ(AfxGetModuleState(), executable);
}

// Both sources define string 12001 with different text, while cursor 131 is here and cursor 140 is
// in the other. The shared id tests precedence and the separate ones test the search across
// modules.
constexpr std::string_view kFirstSource = R"(string 12001 "Pick the first element"
cursor 131 0 0
  |#|
end
)";
constexpr std::string_view kSecondSource = R"(string 12001 "Second library's prompt"
cursor 140 0 0
  |#|
end
)";

// Two locale resource files loaded as data, and a module state of a library
// whose own module is the executable (which holds no resources).
class ResourceModules : public ::testing::Test {
 protected:
  // The load order matters: the search test needs first_ to be the earlier module, so that finding
  // second_ proves precedence and not mere position.
  void SetUp() override {
    first_ = LoadLibraryEx(folder_.Write("FIRST.RSL", kFirstSource).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    second_ = LoadLibraryEx(folder_.Write("SECOND.RSL", kSecondSource).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(first_, nullptr) << platform::LastModuleError();
    ASSERT_NE(second_, nullptr) << platform::LastModuleError();
    state_.m_hCurrentInstanceHandle = GetModuleHandle(nullptr);
  }
  void TearDown() override {
    FreeLibrary(second_);
    FreeLibrary(first_);
  }

  TempFolder folder_;
  HMODULE first_ = nullptr;
  HMODULE second_ = nullptr;
  AFX_MODULE_STATE state_;
  // Declared after state_, so it is destroyed before it and the previous state is current again
  // before state_ goes away. As a member it is also in force for the whole test, SetUp included.
  AfxModuleStateScope scope_{&state_};
};

TEST_F(ResourceModules, TheResourceHandleDefaultsToTheInstance) {
  EXPECT_EQ(AfxGetResourceHandle(), GetModuleHandle(nullptr));
  // Changes where resources come from without moving the instance handle, which is checked below.
  AfxSetResourceHandle(first_);
  EXPECT_EQ(AfxGetResourceHandle(), first_);
  EXPECT_EQ(AfxGetInstanceHandle(), GetModuleHandle(nullptr));
}

TEST_F(ResourceModules, SearchTriesTheCurrentResourcesFirstThenEveryLoadedModule) {
  AfxSetResourceHandle(second_);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(140), RT_GROUP_CURSOR), second_);
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(131), RT_GROUP_CURSOR), first_) << "found in another module";
  // String resources are stored in blocks of 16, numbered from 1. 12001 / 16 is 750, so the string
  // is in block 751, which covers ids 12000 to 12015; both modules have that block.
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(12001 / 16 + 1), RT_STRING), second_)
      << "the current resources win over a module loaded earlier";
  EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCE(150), RT_GROUP_CURSOR), nullptr);
}

TEST_F(ResourceModules, StringsLoadFromTheCurrentResourceHandle) {
  CString text("old");
  // A failed load clears the old text and does not leave it in place.
  EXPECT_FALSE(text.LoadString(12001)) << "the executable holds no strings";
  EXPECT_TRUE(text.IsEmpty());
  AfxSetResourceHandle(first_);
  EXPECT_TRUE(text.LoadString(12001));
  EXPECT_EQ(text, "Pick the first element");
  AfxSetResourceHandle(second_);
  EXPECT_TRUE(text.LoadString(12001));
  EXPECT_EQ(text, "Second library's prompt");
}

// Records what start-up and shut-down see, and lets a test choose the start-up answer.
class RecordingApp : public COleControlModule {
 public:
  using COleControlModule::COleControlModule;
  BOOL InitInstance() override {
    // Taken before the base start-up runs, so it shows the state the entry point had already made
    // current.
    stateAtStart = AfxGetModuleState();
    COleControlModule::InitInstance();
    // Replaces the base class's answer, so a test can make start-up fail after the base work is
    // done.
    return startResult;
  }
  int ExitInstance() override {
    ++exits;
    return CWinApp::ExitInstance();
  }

  BOOL startResult = TRUE;
  AFX_MODULE_STATE* stateAtStart = nullptr;
  int exits = 0;
};

// The state of a library whose module is the executable, current only while
// the application object is constructed, as during a library's load.
class ApplicationModule : public ::testing::Test {
 protected:
  ApplicationModule() { state_.m_hCurrentInstanceHandle = GetModuleHandle(nullptr); }

  AFX_MODULE_STATE state_;
};

TEST_F(ApplicationModule, TheEntryPointRunsStartUpUnderTheModulesState) {
  // Optional, so that the application can be constructed inside the loading scope, outlive it, and
  // be destroyed in the middle of the test.
  std::optional<RecordingApp> app;
  {
    AfxModuleStateScope loading(&state_);
    app.emplace("Sketch");
    EXPECT_EQ(AfxGetApp(), &*app);
  }
  EXPECT_EQ(app->ModuleState(), &state_);
  EXPECT_EQ(app->m_hInstance, GetModuleHandle(nullptr));
  EXPECT_STREQ(app->m_pszAppName, "Sketch");

  // No scope is active here. The recorded state can therefore be state_ only if the entry point
  // switched to it by itself.
  EXPECT_EQ(platform::RunModuleEntryPoint(GetModuleHandle(nullptr), DLL_PROCESS_ATTACH), TRUE);
  EXPECT_EQ(app->stateAtStart, &state_);
  EXPECT_EQ(app->exits, 0);
  EXPECT_EQ(platform::RunModuleEntryPoint(GetModuleHandle(nullptr), DLL_PROCESS_DETACH), TRUE);
  EXPECT_EQ(app->exits, 1);

  app->startResult = FALSE;
  EXPECT_EQ(platform::RunModuleEntryPoint(GetModuleHandle(nullptr), DLL_PROCESS_ATTACH), FALSE)
      << "a failed start-up refuses the load";

  // Destroying the application clears the state's pointer to it. Attaching again then succeeds
  // although the last answer was FALSE, because no application is left to ask.
  app.reset();
  EXPECT_EQ(state_.m_pCurrentWinApp, nullptr);
  EXPECT_EQ(platform::RunModuleEntryPoint(GetModuleHandle(nullptr), DLL_PROCESS_ATTACH), TRUE)
      << "the entry point leaves with its application object";
}

TEST_F(ApplicationModule, StartUpMakesTheModulesFactoriesAvailable) {
  constexpr CLSID kClass = MakeGuid("{0B9A8C70-3E55-4D2A-9B61-000000000001}");
  // Declared first and so destroyed last: the factory and the application are both constructed and
  // destroyed under this state.
  AfxModuleStateScope current(&state_);
  COleObjectFactory factory(kClass, RUNTIME_CLASS(CCmdTarget), FALSE, "Nothing");
  RecordingApp app;
  // Constructing the factory is not enough to make it findable; that takes the application's
  // start-up.
  EXPECT_EQ(COleObjectFactory::Find(kClass), nullptr);
  ASSERT_EQ(platform::RunModuleEntryPoint(GetModuleHandle(nullptr), DLL_PROCESS_ATTACH), TRUE);
  EXPECT_EQ(COleObjectFactory::Find(kClass), &factory);
}

TEST_F(ApplicationModule, NamesAndDialogColoursBelongToTheModule) {
  AfxModuleStateScope current(&state_);
  CWinApp app;
  // The expected default is the executable's file name without folder or extension.
  const std::string executable = std::filesystem::path(platform::ModulePath(GetModuleHandle(nullptr))).stem().string();
  EXPECT_EQ(app.m_pszAppName, executable) << "without a name the module's own";
  EXPECT_EQ(state_.m_dialogBackground, RGB(192, 192, 192));
  // The colours are stored in the module's state, so they are read back from there and not from
  // the application.
  app.SetDialogBkColor(RGB(1, 2, 3), RGB(4, 5, 6));
  EXPECT_EQ(state_.m_dialogBackground, RGB(1, 2, 3));
  EXPECT_EQ(state_.m_dialogText, RGB(4, 5, 6));
}

}  // namespace
