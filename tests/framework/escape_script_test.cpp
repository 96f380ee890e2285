// Esc typed into the host program ends a command with ribbons through the
// command manager: the script's key statements run in this process against
// a command class the test serves itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "framework/command/sk_msg_target.h"
#include "host/application/application.h"
#include "host/comkit/com_object.h"
#include "host/comkit/create_instance.h"
#include "host/zassoc/engine.h"
#include "platform/trace.h"
#include "platform/win32/input.h"
#include "tests/framework/command_class_factory.h"

namespace {

constexpr CLSID kEscapeProbe = MakeGuid("{6D1C0E52-3B7A-4C8F-9E21-A4F05B6C7D83}");

class EscapeScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    // Registering the factory lets the script's run statement create the command by class id
    // within this process. The cookie is needed to revoke it later.
    ASSERT_EQ(CoRegisterClassObject(kEscapeProbe, factory_->Unknown(), CLSCTX_INPROC_SERVER, 0, &cookie_), S_OK);
  }
  void TearDown() override {
    // The application goes first, while the command's class is still registered. The input state
    // is reset last, so that a key left held by a script that broke off does not reach the next
    // test.
    application_->Shutdown();
    CoRevokeClassObject(cookie_);
    platform::ResetInputState();
  }

  // The command events the script's statements caused.
  std::vector<std::string> Run(const std::string& script) {
    // A new recorder for each script, so the returned events are those of this run alone.
    platform::TraceRecorder recorder;
    sketch_host::ScriptRunner runner(*application_.Get());
    for (const sketch_host::Statement& statement : sketch_host::ParseScript(script)) {
      // Execute answers with an empty text on success. A failing statement is reported with its
      // script line, and the rest still run.
      EXPECT_EQ(runner.Execute(statement), "") << "line " << statement.line;
    }
    return recorder.TextsOf("command");
  }

  host::ComPtr<host::Application> application_;
  host::ComPtr<CommandClassFactory<SkMsgTarget>> factory_ = CommandClassFactory<SkMsgTarget>::Create();
  DWORD cookie_ = 0;
};

TEST_F(EscapeScriptTest, EscapeCancelsOnceAndShiftEscapeStops) {
  const std::string run = "run " + GuidToString(kEscapeProbe) + "\n";
  const std::string name = host::ClassDisplayName(kEscapeProbe);
  // The first Esc cancels the command, and the second finds none running, so there is a single
  // cancel event.
  EXPECT_EQ(Run(run + "key ESC\nkey ESC\n"), (std::vector<std::string>{"start " + name, "cancel " + name}));
  // With shift held, the same key gives stop instead of cancel. The script lets go of shift again
  // itself.
  EXPECT_EQ(Run(run + "hold shift\nkey ESC\nrelease shift\n"),
            (std::vector<std::string>{"start " + name, "stop " + name}));
  // Checked after both runs, so a step left open by either the cancel or the stop would show.
  EXPECT_EQ(host::AssocCounts().stepsOpen, 0) << "the ended command closed its step";
}

}  // namespace
