// The host program's keyin and withdraw statements, run in-process through
// the script runner against the ribbon of a running command: values typed in
// the user's units reach the command, and the log shows what the ribbon shows.
#include <memory>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "host/application/application.h"
#include "host/control/control_messages.h"
#include "platform/trace.h"
#include "tests/framework/ribbon_fixture.h"

namespace {

// A command whose ribbon of the test template is shown while it is active,
// with a distance field 1001 and an angle field 1003.
class RibbonCommand : public RecordingCommand {
 public:
  explicit RibbonCommand(HINSTANCE resources) : resources_(resources) {}
  HRESULT Activate(LONG flags) override {
    const HRESULT result = ZMsgTarget::Activate(flags);
    if (!ribbon) {
      ribbon = std::make_unique<ZRibbon>(nullptr, this, 7001, resources_, nullptr);
      ribbon->AddField(1001);
      ribbon->AddField(1003);
    }
    ribbon->Show();
    return result;
  }
  HRESULT Deactivate(LONG flags) override {
    if (ribbon) ribbon->Hide();
    return ZMsgTarget::Deactivate(flags);
  }

  std::unique_ptr<ZRibbon> ribbon;

 private:
  HINSTANCE resources_;
};

class RibbonKeyIn : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    SetFocus(application_->view().window());
    command_ = new RibbonCommand(resources_);
    ASSERT_EQ(application_->commands().Start(command_->CommandInterface(), "RibbonCommand", "RibbonCommand"), S_OK);
    runner_ = std::make_unique<sketch_host::ScriptRunner>(*application_.Get());
  }
  void TearDown() override {
    runner_.reset();
    application_->Shutdown();
    command_->CommandInterface()->Release();
    ControlFixture::TearDown();
  }
  // Runs the script; answers the first refusal, empty when every line ran.
  std::string Run(const std::string& script) {
    for (const sketch_host::Statement& statement : sketch_host::ParseScript(script)) {
      if (std::string reason = runner_->Execute(statement); !reason.empty()) return reason;
    }
    return {};
  }

  host::ComPtr<host::Application> application_;
  RibbonCommand* command_ = nullptr;
  std::unique_ptr<sketch_host::ScriptRunner> runner_;
};

TEST_F(RibbonKeyIn, ATypedValueInTheUsersUnitsReachesTheCommandAndTheLog) {
  platform::TraceRecorder recorder;
  units::UnitsSettings inches;
  inches.distanceUnit = units::kInch;
  SetFieldUnits(inches);
  ASSERT_EQ(Run("keyin 1001 25 mm\nkeyin 1003 90\n"), "");
  EXPECT_TRUE(command_->Received(ZM_VALUE_ENTERED, 1001));
  EXPECT_TRUE(command_->Received(ZM_VALUE_ENTERED, 1003));
  EXPECT_DOUBLE_EQ(command_->ribbon->GetFieldValue(1001), 25.0);
  EXPECT_EQ(recorder.TextsOf("ribbon"), (std::vector<std::string>{"1001 = 0.98 in", "1003 = 90.00°"}));
}

TEST_F(RibbonKeyIn, BadTextIsRefusedInTheLogAndTheScriptGoesOn) {
  platform::TraceRecorder recorder;
  command_->ribbon->SetFieldValue(1001, 5.0, 0);
  ASSERT_EQ(Run("keyin 1001 25 qq\nwithdraw 1001\n"), "");
  EXPECT_EQ(command_->ribbon->GetFieldValue(1001), 5.0);
  EXPECT_EQ(command_->Count(ZM_VALUE_ENTERED), 0);
  EXPECT_EQ(recorder.TextsOf("beep").size(), 1u);
  EXPECT_TRUE(command_->Received(ZM_VALUE_WITHDRAWN, 1001));
  EXPECT_EQ(recorder.TextsOf("ribbon"), (std::vector<std::string>{"1001 = 25 qq", "1001 = "}));
}

TEST_F(RibbonKeyIn, AFieldTheShownRibbonLacksStopsTheScript) {
  EXPECT_EQ(Run("keyin 4242 1"), "no ribbon shown has a field 4242");
  EXPECT_EQ(Run("keyin x1 1"), "'x1' is not a control id");
  EXPECT_EQ(Run("keyin 1001"), "expected: keyin FIELD VALUE (FIELD: a control id of the shown ribbon)");
  command_->ribbon->Hide();
  EXPECT_EQ(Run("withdraw 1001"), "no ribbon shown has a field 1001");
}

}  // namespace
