// The Esc and Delete keyboard hooks on the thread's keyboard chain: what each
// key does, one hook of each kind however often it is installed, and the
// Delete hook that acts only on the first key and never on a field in use.
#include "framework/command/key_hooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "catalogue/class_ids.h"
#include "framework/command/msg_target.h"
#include "host/basekit/failure_injection.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/control/section_dlg.h"
#include "platform/win32/hooks.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"
#include "tests/host/control_fixture.h"
#include "tests/framework/command_class_factory.h"

namespace {

constexpr LPARAM kDown = 1;
constexpr LPARAM kUp = static_cast<LPARAM>(0xC0000001u);

// Notes what the hooks ask of it; StartCommand answers `startAnswer`.
class RecordingManager final : public host::ComObject<IZCommandManager> {
 public:
  static host::ComPtr<RecordingManager> Create() {
    return host::ComPtr<RecordingManager>::Adopt(new RecordingManager);
  }
  HRESULT StartCommand(IZCommand* command, const CLSID* clsid, LONG flags) override {
    calls.push_back(command != nullptr && clsid == nullptr && flags == 0 ? "start" : "start with odd arguments");
    if (whileStarting) whileStarting();
    return startAnswer;
  }
  HRESULT StartCommandWithArgument(IZCommand*, const CLSID*, const char*) override { return Note("start with argument"); }
  HRESULT StopCommand() override { return Note("stop"); }
  HRESULT CancelCommand() override { return Note("cancel"); }
  HRESULT SendNotify(LONG, IUnknown*, IUnknown*, UINT, WPARAM, LPARAM, LRESULT*) override { return Note("notify"); }

  std::vector<std::string> calls;
  HRESULT startAnswer = S_OK;
  std::function<void()> whileStarting;

 private:
  RecordingManager() = default;
  HRESULT Note(const char* call) {
    calls.emplace_back(call);
    return S_OK;
  }
};

// The delete command's class, served while the holder lives.
class ServedDeleteCommand {
 public:
  ServedDeleteCommand() {
    EXPECT_EQ(CoRegisterClassObject(catalogue::CLSID_SkDeleteCmd, factory_->Unknown(), CLSCTX_INPROC_SERVER, 0,
                                    &cookie_),
              S_OK);
  }
  ~ServedDeleteCommand() { CoRevokeClassObject(cookie_); }
  ServedDeleteCommand(const ServedDeleteCommand&) = delete;
  ServedDeleteCommand& operator=(const ServedDeleteCommand&) = delete;

 private:
  // Plain command targets stand for the delete command.
  host::ComPtr<CommandClassFactory<ZMsgTarget>> factory_ = CommandClassFactory<ZMsgTarget>::Create();
  DWORD cookie_ = 0;
};

// A key pressed as the host program presses it: held state first, then the
// hooks; answers whether a hook ate the key going down.
bool Press(int key) {
  platform::SetKeyDown(key, true);
  const bool eaten = platform::FeedKeyboardHooks(static_cast<WPARAM>(key), kDown);
  platform::SetKeyDown(key, false);
  platform::FeedKeyboardHooks(static_cast<WPARAM>(key), kUp);
  return eaten;
}

class KeyHooksTest : public ::testing::Test {
 protected:
  void TearDown() override {
    SetEscapeKeyHook(0, nullptr);
    SetDeleteKeyHook(0, nullptr);
    host::ClearInjectedFailures();
    platform::ResetInputState();
  }

  host::ComPtr<RecordingManager> manager_ = RecordingManager::Create();
  ServedDeleteCommand served_;
};

TEST_F(KeyHooksTest, EscapeCancelsOrWithShiftStopsAndIsEatenBothWays) {
  SetEscapeKeyHook(1, manager_.Get());
  EXPECT_TRUE(platform::FeedKeyboardHooks(VK_ESCAPE, kDown));
  EXPECT_TRUE(platform::FeedKeyboardHooks(VK_ESCAPE, kUp));
  platform::SetKeyDown(VK_SHIFT, true);
  EXPECT_TRUE(platform::FeedKeyboardHooks(VK_ESCAPE, kDown));
  EXPECT_TRUE(platform::FeedKeyboardHooks(VK_ESCAPE, kUp));
  EXPECT_FALSE(platform::FeedKeyboardHooks('A', kDown)) << "other keys pass on";
  EXPECT_EQ(manager_->calls, (std::vector<std::string>{"cancel", "stop"}));
}

TEST_F(KeyHooksTest, SecondInstallKeepsOneHookThatCallsTheNewerManager) {
  auto first = RecordingManager::Create();
  SetEscapeKeyHook(1, first.Get());
  SetEscapeKeyHook(1, manager_.Get());
  EXPECT_TRUE(Press(VK_ESCAPE)) << "installing again must not remove the hook";
  EXPECT_TRUE(first->calls.empty());
  EXPECT_EQ(manager_->calls, std::vector<std::string>{"cancel"});

  SetEscapeKeyHook(0, nullptr);
  EXPECT_FALSE(Press(VK_ESCAPE)) << "one removal leaves no hook behind";
  SetEscapeKeyHook(0, nullptr);  // nothing installed: harmless
  EXPECT_EQ(manager_->calls, std::vector<std::string>{"cancel"});
}

TEST_F(KeyHooksTest, DeleteStartsTheDeleteCommandOnlyAsTheFirstKeyButModifiers) {
  struct Case {
    const char* name;
    std::vector<int> before;  // keys pressed and released before Delete
    bool starts;
  };
  const Case cases[] = {
      {"Delete alone", {}, true},
      {"Shift then Delete", {VK_SHIFT}, true},
      {"Ctrl and Alt then Delete", {VK_CONTROL, VK_MENU}, true},
      {"an arrow then Delete", {VK_LEFT}, false},
      {"a letter then Delete", {'A'}, false},
  };
  for (const Case& each : cases) {
    manager_->calls.clear();
    SetDeleteKeyHook(1, manager_.Get());
    for (int key : each.before) EXPECT_FALSE(Press(key)) << each.name;
    EXPECT_EQ(Press(VK_DELETE), each.starts) << each.name;
    EXPECT_EQ(manager_->calls, each.starts ? std::vector<std::string>{"start"} : std::vector<std::string>{})
        << each.name;
    EXPECT_FALSE(Press(VK_DELETE)) << each.name << ": the hook is gone after the first key";
  }
}

TEST_F(KeyHooksTest, ReleaseOfAKeyPressedBeforeTheHookCameDoesNotCount) {
  platform::SetKeyDown('M', true);
  platform::FeedKeyboardHooks('M', kDown);
  SetDeleteKeyHook(1, manager_.Get());
  platform::SetKeyDown('M', false);
  EXPECT_FALSE(platform::FeedKeyboardHooks('M', kUp));
  EXPECT_TRUE(Press(VK_DELETE));
  EXPECT_EQ(manager_->calls, std::vector<std::string>{"start"});
}

TEST_F(KeyHooksTest, HookThatACommandStartedMeanwhilePutInPlaceStays) {
  // As the host does when the started command ends and a modify command
  // follows: the old command removes its hook, the new one installs its own.
  manager_->whileStarting = [this] {
    SetDeleteKeyHook(0, nullptr);
    SetDeleteKeyHook(1, manager_.Get());
  };
  SetDeleteKeyHook(1, manager_.Get());
  EXPECT_TRUE(Press(VK_DELETE));
  manager_->whileStarting = nullptr;
  EXPECT_TRUE(Press(VK_DELETE)) << "the new command's hook takes the next Delete";
  EXPECT_EQ(manager_->calls, (std::vector<std::string>{"start", "start"}));
}

TEST_F(KeyHooksTest, DeleteThatCannotStartTheCommandPassesOn) {
  host::FailCall("ZCoCreateInstance " + GuidToString(catalogue::CLSID_SkDeleteCmd), E_OUTOFMEMORY);
  SetDeleteKeyHook(1, manager_.Get());
  EXPECT_FALSE(Press(VK_DELETE)) << "no command could be created";
  EXPECT_TRUE(manager_->calls.empty());

  manager_->startAnswer = E_FAIL;
  SetDeleteKeyHook(1, manager_.Get());
  EXPECT_FALSE(Press(VK_DELETE)) << "the manager refused the command";
  EXPECT_EQ(manager_->calls, std::vector<std::string>{"start"});
}

// A ribbon field the user clicked or typed into takes Delete as text
// editing; one the ribbon only handed the focus to leaves it to the drawing.
class DeleteInRibbonTest : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    ASSERT_TRUE(section_.Create(GetRibbonDialogBar()));
  }
  void TearDown() override {
    SetDeleteKeyHook(0, nullptr);
    section_.DestroyWindow();
    ControlFixture::TearDown();
  }

  ZSectionDlg section_{7001};
  host::ComPtr<RecordingManager> manager_ = RecordingManager::Create();
  ServedDeleteCommand served_;
};

TEST_F(DeleteInRibbonTest, DeleteIntoAFieldInUseIsTheFieldsOwn) {
  for (const int field : {1001, 1005, 1006}) {
    SCOPED_TRACE(field);
    manager_->calls.clear();
    const HWND control = section_.GetDlgItem(field);
    SetFocus(control);
    DeliverInput(control, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SetDeleteKeyHook(1, manager_.Get());
    EXPECT_FALSE(Press(VK_DELETE)) << "the user clicked into the field";
    EXPECT_TRUE(manager_->calls.empty());

    // The ribbon moves the focus on; coming back by program the field is unused.
    SetFocus(view_);
    SetFocus(control);
    SetDeleteKeyHook(1, manager_.Get());
    EXPECT_TRUE(Press(VK_DELETE)) << "a field only given the focus leaves Delete to the drawing";
    EXPECT_EQ(manager_->calls, std::vector<std::string>{"start"});
  }
  SetFocus(view_);
  SetDeleteKeyHook(1, manager_.Get());
  EXPECT_TRUE(Press(VK_DELETE)) << "with the view focused Delete deletes";
}

}  // namespace
