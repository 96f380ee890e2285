// The command base with ribbons under the host's calls: its association
// step, its ribbons and the per-environment switch of the style ribbon, Esc
// through the keyboard hook, the first Delete after a modify command starts,
// the document it is confined to and the recompute outside its step.
#include "framework/command/sk_msg_target.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/class_ids.h"
#include "framework/command/key_hooks.h"
#include "framework/module/locale_instance.h"
#include "framework/ribbon/sk_ribbon.h"
#include "framework/ribbon/z_ribbon.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/comkit/create_instance.h"
#include "host/zassoc/engine.h"
#include "host/zassoc/steps.h"
#include "platform/trace.h"
#include "platform/win32/hooks.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/registry.h"
#include "tests/framework/command_class_factory.h"
#include "tests/framework/command_fixture.h"

namespace {

// The lParam of a key message as Win32 lays it out: the low word is the repeat count, here one
// press.
constexpr LPARAM kDown = 1;
// Repeat count one again, with bit 30 (the key was down before) and bit 31 (the key is being
// released) set, which is how WM_KEYUP marks a release.
constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001u);

// A ribbon that notes, under its name, when the command shows, hides and
// deletes it.
template <class Ribbon>
class RibbonStandIn : public Ribbon {
 public:
  // The log is borrowed, not owned. It must outlive the ribbon, because the destructor still
  // writes to it.
  RibbonStandIn(CallLog* log, const char* name) : log_(log), name_(name) {}
  ~RibbonStandIn() override { Note("deleted"); }
  HRESULT Show() override { return Note("shown"); }
  HRESULT Hide() override { return Note("hidden"); }

 private:
  HRESULT Note(const char* what) {
    log_->push_back(name_ + " ribbon " + what);
    return S_OK;
  }
  CallLog* log_;
  std::string name_;
};

class RibbonCommand : public SkMsgTarget {
 public:
  void GetResourceInstance(HINSTANCE* instance) override { GetLocaleResourceInstance(instance); }
  // The command takes over both ribbons and deletes them when it goes, so the caller keeps no
  // pointer to them. Both write to the same log, which is what lets a test check the order between
  // them.
  void CreateRibbons(CallLog* log) {
    commandRibbon_ = new RibbonStandIn<ZRibbon>(log, "command");
    styleRibbon_ = new RibbonStandIn<SkRibbon>(log, "style");
  }
  IUnknown* StartDocument() const { return startDocument_; }
};

// Takes the Delete key as its first key, as a modify command does.
class ModifyStandIn : public RibbonCommand {
 public:
  // The base is activated first and the Delete hook goes in after it; the answer is the base's
  // own. Deactivate undoes this in reverse order, taking the hook out before the base is
  // suspended.
  HRESULT Activate(LONG flags) override {
    const HRESULT result = RibbonCommand::Activate(flags);
    SetDeleteKeyHook(1, commandManager_);
    return result;
  }
  HRESULT Deactivate(LONG flags) override {
    SetDeleteKeyHook(0, nullptr);
    return RibbonCommand::Deactivate(flags);
  }
};

// Reads the engine's own count rather than anything the command believes, so a step opened twice
// or closed by the wrong party becomes visible.
int StepsOpen() { return host::AssocCounts().stepsOpen; }

// Esc as the host program presses it: the hooks first, then the view.
void PressEscape(host::Application& application) {
  // The key state is set before the hooks are fed, so code that asks for the state during the call
  // sees the key as held. The view gets the message only if no hook took the key, and press and
  // release are decided separately.
  platform::SetKeyDown(VK_ESCAPE, true);
  if (!platform::FeedKeyboardHooks(VK_ESCAPE, kDown)) {
    SendMessage(application.view().window(), WM_KEYDOWN, VK_ESCAPE, kDown);
  }
  platform::SetKeyDown(VK_ESCAPE, false);
  if (!platform::FeedKeyboardHooks(VK_ESCAPE, kUp)) {
    SendMessage(application.view().window(), WM_KEYUP, VK_ESCAPE, kUp);
  }
}

// Probes whether an Esc hook is installed. Only the answer to the press counts; the release is fed
// as well so the probe does not end in the middle of a keystroke.
bool HookTakesEscape() {
  const bool taken = platform::FeedKeyboardHooks(VK_ESCAPE, kDown);
  platform::FeedKeyboardHooks(VK_ESCAPE, kUp);
  return taken;
}

class SkMsgTargetTest : public CommandTest<RibbonCommand> {
 protected:
  SkMsgTargetTest() : CommandTest("Probe") {}
  void SetUp() override {
    // A fatal failure in the base set-up would otherwise only leave that function; this stops here
    // before a command is created on a half-built fixture.
    ASSERT_NO_FATAL_FAILURE(CommandTest::SetUp());
    command_ = new RibbonCommand;
  }
};

TEST_F(SkMsgTargetTest, EveryActivateDeactivatePairLeavesTheStepsAsTheyWere) {
  Initialize();
  ASSERT_EQ(StepsOpen(), 0);
  // Each call is made twice for each flag value. If the second Activate opened a step of its own
  // the count would read 2, and if the second Deactivate closed one too many it would not stay at
  // 0.
  for (const LONG flags : {0, 1, 2, 3}) {
    EXPECT_EQ(command()->Activate(flags), S_OK);
    EXPECT_EQ(command()->Activate(flags), S_OK);  // withheld while active
    EXPECT_EQ(StepsOpen(), 1) << "flags " << flags;
    EXPECT_EQ(command()->Deactivate(flags), S_OK);
    EXPECT_EQ(command()->Deactivate(flags), S_OK);  // withheld while suspended
    EXPECT_EQ(StepsOpen(), 0) << "flags " << flags;
  }
}

TEST_F(SkMsgTargetTest, AStepTheEngineRefusedIsNotClosed) {
  Initialize();
  EXPECT_EQ(BeginAssocStep(), 1);  // somebody else's step
  // The test's own step is already open when the command's attempt to open one is made to fail. If
  // Deactivate closed a step regardless, it would close this foreign one and the count would drop
  // from 1 to 0.
  host::FailCall("BeginAssocStep", E_FAIL);
  command()->Activate(0);
  command()->Deactivate(0);
  EXPECT_EQ(StepsOpen(), 1);
  // Closes the step the test opened itself, so the engine is back at zero for the tests that
  // follow.
  EndAssocStep();
}

TEST_F(SkMsgTargetTest, RibbonsComeAndGoOnlyWhenTheFlagsSaySo) {
  command_->CreateRibbons(&log_);
  Initialize();
  command()->Activate(0);
  EXPECT_TRUE(log_.empty()) << "flags 0 show no ribbon";
  EXPECT_TRUE(HookTakesEscape()) << "flags 0 still install the Esc hook";
  command()->Deactivate(0);
  EXPECT_TRUE(log_.empty());
  for (const LONG flags : {1, 2, 3}) {
    log_.clear();
    command()->Activate(flags);
    command()->Deactivate(flags);
    // The ribbons nest: the style ribbon is shown first and hidden last, with the command ribbon
    // inside. The exact list also rules out repeated calls.
    EXPECT_EQ(log_, (CallLog{"style ribbon shown", "command ribbon shown", "command ribbon hidden", "style ribbon hidden"}))
        << "flags " << flags;
  }
  log_.clear();
  // Dropping the last reference destroys the command and with it both ribbons, the command ribbon
  // first. The pointer is cleared because the object is gone.
  command()->Release();
  command_ = nullptr;
  EXPECT_EQ(log_, (CallLog{"command ribbon deleted", "style ribbon deleted"}));
}

// The key whose presence hides the style ribbon in the host's environment.
std::string SwitchPath(const std::string& applicationProgId) {
  return "Software\\Vantrel\\Applications\\" + applicationProgId + "\\Environments\\" +
         host::Application::kEnvironment + "\\CmdInfo\\ShowStyleRibbon";
}

void CreateLocalMachineKey(const std::string& path) {
  HKEY key = nullptr;
  // RegCreateKeyEx creates the missing parents of the path too, and opens the key if it exists
  // already. A failed assertion here leaves only this helper, not the calling test.
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

// The programmatic identifier the registry gives the application's class.
void SetApplicationProgId(const std::string& progId) {
  const std::string path = "CLSID\\" + GuidToString(host::Application::kApplicationId) + "\\ProgID";
  HKEY key = nullptr;
  // Opened, not created, so the application's class must already be registered when this runs.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
  // The empty name addresses the key's default value. The size includes the terminating null, as
  // REG_SZ data requires.
  RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(progId.c_str()),
                static_cast<DWORD>(progId.size() + 1));
  RegCloseKey(key);
}

class StyleRibbonSwitchTest : public SkMsgTargetTest {
 protected:
  // The identifier lives in the registry, outside the fixture, so it is put back before the base
  // is torn down; otherwise a changed one would outlast the test.
  void TearDown() override {
    SetApplicationProgId(host::Application::kApplicationProgId);
    SkMsgTargetTest::TearDown();
  }
  // Whether a freshly initialised command shows its style ribbon.
  bool StyleRibbonShown() {
    log_.clear();
    Initialize();
    command()->Activate(3);
    command()->Deactivate(3);
    // The command ribbon must appear in any case. Without this check a command that showed no
    // ribbon at all would pass for one whose style ribbon is switched off.
    EXPECT_NE(std::find(log_.begin(), log_.end(), "command ribbon shown"), log_.end());
    return std::find(log_.begin(), log_.end(), "style ribbon shown") != log_.end();
  }
};

TEST_F(StyleRibbonSwitchTest, KeyOfTheEnvironmentHidesOnlyTheStyleRibbon) {
  command_->CreateRibbons(&log_);
  const std::string path = SwitchPath(host::Application::kApplicationProgId);
  CreateLocalMachineKey(path);
  EXPECT_FALSE(StyleRibbonShown());
  // The same command is then initialised again and must show the ribbon, so the answer from the
  // first round may not be carried over.
  ASSERT_EQ(RegDeleteKey(HKEY_LOCAL_MACHINE, path.c_str()), ERROR_SUCCESS);
  EXPECT_TRUE(StyleRibbonShown()) << "without the key the switch is off again";
}

TEST_F(StyleRibbonSwitchTest, PathLongerThanTheRegistryAllowsNamesNoKey) {
  command_->CreateRibbons(&log_);
  // Identifiers that make the path 255 and 256 characters long.
  const std::size_t fixedLength = SwitchPath("").size();
  for (const std::size_t length : {std::size_t{255}, std::size_t{256}}) {
    // The identifier fills what the fixed parts of the path leave: if those take 100 characters,
    // it is 155 or 156 long. The assertion on path.size() checks this sum.
    const std::string progId(length - fixedLength, 'P');
    SetApplicationProgId(progId);
    const std::string path = SwitchPath(progId);
    ASSERT_EQ(path.size(), length);
    CreateLocalMachineKey(path);
    // The key is created for both lengths. At 255 it is found and hides the style ribbon; at 256
    // it exists but is not honoured, so the ribbon is shown because of the length and not for want
    // of a key.
    EXPECT_EQ(StyleRibbonShown(), length > 255) << "path of " << length << " characters";
    RegDeleteKey(HKEY_LOCAL_MACHINE, path.c_str());
  }
}

TEST_F(SkMsgTargetTest, InitializeKeepsTheViewsDocumentAndPassesFailuresOn) {
  Initialize();
  EXPECT_EQ(command_->StartDocument(), application_->document().Unknown());
  // A null document is answered with E_INVALIDARG, and the command must hand that failure on
  // rather than report success.
  EXPECT_EQ(command()->Initialize(nullptr, application_->view().Unknown(), "Probe"), E_INVALIDARG);
}

TEST_F(SkMsgTargetTest, EscapeOnceCancelsOnceAndShiftEscapeStops) {
  for (const bool shift : {false, true}) {
    auto* running = new RibbonCommand;
    ASSERT_EQ(application_->commands().Start(running->CommandInterface(), "Probe", "Probe"), S_OK);
    // Gives up the test's own reference. From here on the command lives by the manager's hold on
    // it, so running must not be used after Esc has ended it.
    running->CommandInterface()->Release();
    // Created after the start, so the list holds only what Esc causes. One entry after a full
    // press and release shows that the release does not cancel a second time.
    platform::TraceRecorder recorder;
    platform::SetKeyDown(VK_SHIFT, shift);
    PressEscape(*application_.Get());
    platform::SetKeyDown(VK_SHIFT, false);
    EXPECT_FALSE(application_->commands().HasCommand());
    EXPECT_EQ(recorder.TextsOf("command"), (CallLog{shift ? "stop Probe" : "cancel Probe"}));
    EXPECT_FALSE(HookTakesEscape()) << "the hook goes with the command";
  }
}

TEST_F(SkMsgTargetTest, ChildTakesTheDriversEscHookOverAndRemovesIt) {
  auto* child = new RibbonCommand;
  Initialize();
  ASSERT_EQ(child->CommandInterface()->Initialize(application_->document().Unknown(),
                                                  application_->view().Unknown(), "Child"),
            S_OK);
  command()->Activate(1);
  // The child is activated while the driver still is, as when one command runs inside another. Esc
  // is taken at that point, but no hook remains once the child is suspended, although the driver
  // is still active.
  child->CommandInterface()->Activate(1);
  EXPECT_TRUE(HookTakesEscape());
  child->CommandInterface()->Deactivate(1);
  EXPECT_FALSE(HookTakesEscape()) << "the child switches the driver's hook off";
  // The driver's own Deactivate now finds its hook gone already and must cope with that.
  command()->Deactivate(1);
  EXPECT_FALSE(HookTakesEscape());
  child->CommandInterface()->Release();
}

TEST_F(SkMsgTargetTest, ShiftThenDeleteAfterAModifyCommandStartsTheDeleteCommand) {
  auto factory = CommandClassFactory<RibbonCommand>::Create();
  DWORD cookie = 0;
  // Registers a factory under the delete command's class, so that starting that command creates a
  // RibbonCommand instead of needing the library.
  ASSERT_EQ(CoRegisterClassObject(catalogue::CLSID_SkDeleteCmd, factory->Unknown(), CLSCTX_INPROC_SERVER, 0, &cookie),
            S_OK);
  // Shift does not use up the wait for the first key, so a following Delete is still taken. The
  // right arrow does use it up, and Delete then passes through. Neither first key is itself taken
  // by a hook.
  for (const int first : {VK_SHIFT, VK_RIGHT}) {
    auto* modify = new ModifyStandIn;
    ASSERT_EQ(application_->commands().Start(modify->CommandInterface(), "Modify", "Modify"), S_OK);
    modify->CommandInterface()->Release();
    platform::TraceRecorder recorder;
    platform::SetKeyDown(first, true);
    EXPECT_FALSE(platform::FeedKeyboardHooks(static_cast<WPARAM>(first), kDown));
    EXPECT_EQ(platform::FeedKeyboardHooks(VK_DELETE, kDown), first == VK_SHIFT);
    platform::SetKeyDown(first, false);
    EXPECT_EQ(recorder.TextsOf("command"), first == VK_SHIFT ? (CallLog{"stop Modify", "start command"}) : CallLog{})
        << "first key " << first;
    // Ends whatever this round left running: the delete command after Shift, the modify command
    // after the right arrow.
    application_->commands().Stop();
  }
  // Withdraws the factory so later tests cannot create the delete class through it.
  CoRevokeClassObject(cookie);
}

TEST_F(SkMsgTargetTest, ViewOfAnotherDocumentIsNotAcceptable) {
  Initialize();
  command()->Activate(0);
  auto otherDocument = host::Document::Create();
  auto otherView = host::View::Create(application_->commands(), {}, host::Application::kEnvironment);
  otherView->SetDocument(otherDocument->Unknown());
  LRESULT answer = 0;
  // Here both document and view are foreign. Together with the second view further down, which is
  // accepted, this shows that the document decides and not the particular view.
  EXPECT_EQ(command()->WindowMessage(otherDocument.Get(), otherView.Get(), WM_MOUSEMOVE, 0, 0, &answer), S_FALSE);
  EXPECT_EQ(command()->WindowMessage(&application_->document(), &application_->view(), WM_MOUSEMOVE, 0, 0, &answer),
            S_OK);

  auto secondView = host::View::Create(application_->commands(), {}, host::Application::kEnvironment);
  secondView->SetDocument(application_->document().Unknown());
  EXPECT_EQ(command()->WindowMessage(&application_->document(), secondView.Get(), WM_MOUSEMOVE, 0, 0, &answer), S_OK)
      << "another view of the same document is";
  command()->Deactivate(0);
}

TEST_F(SkMsgTargetTest, RecomputeRunsOutsideTheOpenStepAndLeavesItOpen) {
  Initialize();
  command()->Activate(0);
  // The counter runs on across the process, so the test measures the difference and not an
  // absolute value.
  const int passes = host::AssocCounts().recomputesRun;
  // A recompute requested inside an open step would wait for its end. The count must rise at once
  // and one step must still be open afterwards, so the caller's Deactivate finds the step it
  // expects.
  EXPECT_EQ(command_->Recompute(), S_OK);
  EXPECT_EQ(host::AssocCounts().recomputesRun, passes + 1) << "not deferred to the end of the step";
  EXPECT_EQ(StepsOpen(), 1);
  command()->Deactivate(0);
  EXPECT_EQ(command_->Recompute(), S_OK);
  EXPECT_EQ(StepsOpen(), 0) << "a suspended command opens no step";
}

}  // namespace
