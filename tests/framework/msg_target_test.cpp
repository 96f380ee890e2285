// The root command target under the host's calls: the suspended gating, the
// argument it is given, prompts, texts, cursors and the Esc key.
#include "framework/command/msg_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/locale_instance.h"
#include "host/application/application.h"
#include "platform/trace.h"
#include "platform/win32/cursor.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/resources.h"
#include "platform/win32/window.h"
#include "tests/framework/test_locale.h"

namespace {

// A command that notes which of its operations the host's calls reached.
class ProbeCommand : public ZMsgTarget {
 public:
  std::vector<std::string> calls;
  // Starts with a text that no case passes, so an Initialize that was not delivered can be told
  // from one given a null or an empty text.
  std::string argument = "<not initialised>";

  // Keeps the argument but adds nothing to calls, which is why the expected call lists begin with
  // Activate or Deactivate.
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* text) override {
    argument = text != nullptr ? text : "<null>";
    return ZMsgTarget::Initialize(document, view, text);
  }
  // The base runs before the name is noted, because its result is an argument of Note. The result
  // is handed on unchanged, so the host sees what the root command answered.
  HRESULT Deactivate(LONG flags) override { return Note("Deactivate", ZMsgTarget::Deactivate(flags)); }
  HRESULT Activate(LONG flags) override { return Note("Activate", ZMsgTarget::Activate(flags)); }
  HRESULT OnIdle(LONG count) override { return Note("Idle", ZMsgTarget::OnIdle(count)); }
  HRESULT OnViewChange(LONG a, LONG b, LONG c) override { return Note("ViewChanged", ZMsgTarget::OnViewChange(a, b, c)); }
  HRESULT SetCursor(IZDocument* document, IZView* view, HWND window, int hitTest, UINT message) override {
    return Note("SetCursor", ZMsgTarget::SetCursor(document, view, window, hitTest, message));
  }
  HRESULT WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam, LPARAM lParam,
                        LRESULT* result) override {
    return Note("WindowMessage", ZMsgTarget::WindowMessage(document, view, message, wParam, lParam, result));
  }
  // LoadStrings depends on this instance: with the test locale detached it fails even when no
  // strings are asked for.
  void GetResourceInstance(HINSTANCE* instance) override { GetLocaleResourceInstance(instance); }

  // Turns off the gating by activation state; to affect a call it must be set before that call is
  // made.
  void DeliverAlways() { alwaysDeliver_ = 1; }
  IZView* HeldView() const { return view_; }

 private:
  HRESULT Note(const char* call, HRESULT result) {
    calls.emplace_back(call);
    return result;
  }
};

// Drives one command directly through its interface, outside the command manager, so each test
// decides when it is initialized, activated and suspended.
class MsgTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    ASSERT_NE(TestLocaleInstance(), nullptr) << "2D.RSL must lie beside the test program";
    command_ = new ProbeCommand;
  }
  // The command is released before the application shuts down, as it may still hold the document
  // and view. The locale is attached again because one test detaches it, and the next would
  // otherwise find no strings.
  void TearDown() override {
    command()->Release();
    application_->Shutdown();
    SetTestLocaleAttached(true);
  }

  IZCommand* command() { return command_->CommandInterface(); }
  IZDocument* document() { return &application_->document(); }
  IZView* view() { return &application_->view(); }
  void Initialize(const char* text = "Probe") {
    ASSERT_EQ(command()->Initialize(application_->document().Unknown(), application_->view().Unknown(), text), S_OK);
  }
  // Every gated call once; answers what each call answered.
  std::vector<HRESULT> CallGated() {
    LRESULT answer = 0;
    // A braced list is evaluated from left to right, so the calls are made in this order. The
    // tests rely on that, both for the order of the noted calls and for the index of each answer.
    return {command()->Idle(0), command()->ViewChanged(0, 0, 0),
            command()->SetCursor(document(), view(), application_->view().window(), HTCLIENT, WM_MOUSEMOVE),
            command()->WindowMessage(document(), view(), WM_MOUSEMOVE, 0, 0, &answer)};
  }

  host::ComPtr<host::Application> application_;
  ProbeCommand* command_ = nullptr;
};

// An initialized command is still suspended until Activate. Calls withheld from it, including the
// early Deactivate, are answered with S_OK by the root, so the host cannot tell from that answer
// that they went nowhere.
TEST_F(MsgTargetTest, SuspendedCommandSeesOnlyInitializeActivateAndGetInfo) {
  Initialize();
  EXPECT_EQ(command()->Deactivate(0), S_OK);
  EXPECT_EQ(CallGated(), (std::vector<HRESULT>{S_OK, S_OK, S_OK, S_OK}));
  LONG kind = 0;
  LONG other = -1;
  EXPECT_EQ(command()->GetInfo(&kind, &other), S_OK);
  EXPECT_EQ(kind, 3);
  EXPECT_EQ(other, 0);
  EXPECT_TRUE(command_->calls.empty());

  EXPECT_EQ(command()->Activate(0), S_OK);
  EXPECT_EQ(command()->Activate(0), S_OK);  // withheld: already active
  const auto answers = CallGated();
  EXPECT_EQ(answers[0], 1) << "idle answers 1 when delivered";
  EXPECT_EQ(answers[2], S_FALSE) << "no command cursor: the host sets its own";
  EXPECT_EQ(command()->Deactivate(0), S_OK);
  CallGated();  // suspended again: nothing reaches the command
  // Two Activate calls and two rounds of gated calls were made, yet each name appears once: the
  // repeated activation and the round after Deactivate were withheld.
  EXPECT_EQ(command_->calls, (std::vector<std::string>{"Activate", "Idle", "ViewChanged", "SetCursor",
                                                       "WindowMessage", "Deactivate"}));
}

// The Deactivate before any activation and the second Activate, both withheld from an ordinary
// command, are delivered here.
TEST_F(MsgTargetTest, AlwaysDeliveredCommandSeesEveryCall) {
  command_->DeliverAlways();
  Initialize();
  command()->Deactivate(0);
  command()->Activate(0);
  command()->Activate(0);
  CallGated();
  EXPECT_EQ(command_->calls, (std::vector<std::string>{"Deactivate", "Activate", "Activate", "Idle", "ViewChanged",
                                                       "SetCursor", "WindowMessage"}));
}

// Only the first slash splits the text: "Name/first/second" gives "first/second". Without a slash
// the whole text is the argument, a trailing slash gives an empty one, and null stays null, which
// the probe notes as "<null>".
TEST_F(MsgTargetTest, InitializeReceivesTheTextAfterTheFirstSlash) {
  struct Case {
    const char* commandString;
    const char* argument;
  };
  const Case cases[] = {
      {"Circle_Command/CENTER", "CENTER"},
      {"Name/first/second", "first/second"},
      {"NoSlash", "NoSlash"},
      {"", ""},
      {"Trailing/", ""},
      {nullptr, "<null>"},
  };
  for (const Case& each : cases) {
    Initialize(each.commandString);
    EXPECT_EQ(command_->argument, each.argument) << (each.commandString ? each.commandString : "null");
  }
}

// One argument is null at a time, so each check is shown to work by itself. GetInfo is asked of a
// command that was not initialized.
TEST_F(MsgTargetTest, NullArgumentsAreRefused) {
  EXPECT_EQ(command()->Initialize(nullptr, application_->view().Unknown(), "x"), E_INVALIDARG);
  EXPECT_EQ(command()->Initialize(application_->document().Unknown(), nullptr, "x"), E_INVALIDARG);
  LONG kind = 0;
  EXPECT_EQ(command()->GetInfo(nullptr, &kind), E_INVALIDARG);
  EXPECT_EQ(command()->GetInfo(&kind, nullptr), E_INVALIDARG);
}

// Loading a command cursor shows it at once, which is why the cursor already differs before any
// SetCursor call.
TEST_F(MsgTargetTest, CommandCursorShowsOnlyOverTheClientArea) {
  Initialize();
  command()->Activate(0);
  HCURSOR before = GetCursor();
  ASSERT_EQ(command_->LoadCommandCursor(131), S_OK);
  HCURSOR locate = GetCursor();
  EXPECT_NE(locate, before);
  HWND window = application_->view().window();
  // A hit test other than HTCLIENT is answered with S_FALSE, leaving the cursor to the host.
  EXPECT_EQ(command()->SetCursor(document(), view(), window, 2, WM_MOUSEMOVE), S_FALSE);
  ::SetCursor(before);
  // The old cursor was put back just before, so finding the command cursor afterwards proves that
  // this call set it.
  EXPECT_EQ(command()->SetCursor(document(), view(), window, HTCLIENT, WM_MOUSEMOVE), S_OK);
  EXPECT_EQ(GetCursor(), locate);
  command()->Deactivate(0);
  EXPECT_EQ(GetCursor(), before) << "deactivation puts the previous cursor back";
  EXPECT_EQ(command_->LoadCommandCursor(9999), E_FAIL);
}

// The command must also keep the view it holds; a message that is turned away may not change it.
TEST_F(MsgTargetTest, MessagesFromAViewThatRefusesInputAreNotHandled) {
  Initialize();
  command()->Activate(0);
  IZView* held = command_->HeldView();
  application_->view().SetState(1);
  LRESULT answer = 0;
  EXPECT_EQ(command()->WindowMessage(document(), view(), WM_MOUSEMOVE, 0, 0, &answer), S_FALSE);
  EXPECT_EQ(command_->HeldView(), held);
  application_->view().SetState(0);
}

TEST_F(MsgTargetTest, LoadStringsNeedsAResourceInstance) {
  // With a count of zero the null arrays are not read, but the resource instance is still looked
  // up, as the last check of this test shows.
  EXPECT_EQ(command_->LoadStrings(0, nullptr, nullptr), S_OK);
  const int ids[] = {1, 2};
  GUserText texts[2];
  EXPECT_EQ(command_->LoadStrings(2, ids, texts), S_OK);
  EXPECT_FALSE(texts[0].IsEmpty());
  // The id after the missing one is valid and was loaded above, so its text stays empty because
  // loading stopped, not because the string is absent.
  const int missing[] = {1, 65000, 2};
  GUserText three[3];
  EXPECT_LT(command_->LoadStrings(3, missing, three), 0);
  EXPECT_TRUE(three[2].IsEmpty()) << "loading stops at the first failure";
  SetTestLocaleAttached(false);
  EXPECT_EQ(command_->LoadStrings(0, nullptr, nullptr), E_FAIL);
}

TEST_F(MsgTargetTest, PromptsReachTheApplicationAndDeactivationClearsThem) {
  Initialize();
  command()->Activate(0);
  // Recording starts after activation, so the trace holds just the prompt shown and the clearing.
  // A prompt is cleared with a single space, not an empty string.
  platform::TraceRecorder recorder;
  EXPECT_EQ(command_->ShowPrompt(GUserText(std::string_view("Click a point"))), S_OK);
  EXPECT_EQ(application_->prompt(), "Click a point");
  command()->Deactivate(0);
  EXPECT_EQ(application_->prompt(), " ");
  EXPECT_EQ(recorder.TextsOf("prompt"), (std::vector<std::string>{"Click a point", " "}));
}

// Here the command runs in the command manager and the key reaches it through the view's window.
// Shift is taken from the key state, not from a message: "cancel Probe" without it, "stop Probe"
// with it.
TEST_F(MsgTargetTest, EscapeCancelsAndShiftEscapeStopsTheRunningCommand) {
  for (const bool shift : {false, true}) {
    auto* running = new ProbeCommand;
    ASSERT_EQ(application_->commands().Start(running->CommandInterface(), "Probe", "Probe"), S_OK);
    // Gives up the test's own reference and leaves the running command to the manager.
    running->CommandInterface()->Release();
    platform::TraceRecorder recorder;
    platform::SetKeyDown(VK_SHIFT, shift);
    SendMessage(application_->view().window(), WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0000001u));
    // Shift is let go again so that it does not stay held for later tests.
    platform::SetKeyDown(VK_SHIFT, false);
    EXPECT_FALSE(application_->commands().HasCommand());
    EXPECT_EQ(recorder.TextsOf("command"), (std::vector<std::string>{shift ? "stop Probe" : "cancel Probe"}));
  }
}

TEST(ViewEnvironmentName, CopiesAtMostTheBufferLessOne) {
  auto application = host::Application::Start();
  char buffer[8];
  EXPECT_EQ(GetViewEnvironmentName(application->view().Unknown(), sizeof buffer, buffer), S_OK);
  EXPECT_STREQ(buffer, host::Application::kEnvironment);
  // The buffer is filled beforehand so that a call that wrote nothing would be noticed. Four bytes
  // hold three characters of the name and the terminator.
  char small[4] = "xyz";
  EXPECT_EQ(GetViewEnvironmentName(application->view().Unknown(), sizeof small, small), S_OK);
  EXPECT_EQ(std::string(small), std::string(host::Application::kEnvironment).substr(0, 3));
  char untouched[4] = "abc";
  EXPECT_EQ(GetViewEnvironmentName(nullptr, sizeof untouched, untouched), E_INVALIDARG);
  // A null view is refused, but the buffer is emptied first, so a caller that ignores the error
  // does not read old text.
  EXPECT_STREQ(untouched, "");
  // A size of zero leaves no room even for the terminator.
  EXPECT_EQ(GetViewEnvironmentName(application->view().Unknown(), 0, untouched), E_INVALIDARG);
  application->Shutdown();
}

}  // namespace
