// The command manager running a one-shot command while an interactive one
// runs: the interactive one waits, deactivated with flags 0, and goes on
// afterwards, unless the one-shot command started another in its place. A
// select tool is the default command: it waits for every other command.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "host/comkit/com_object.h"
#include "host/zengine/command_manager.h"

namespace {

// Notes each call the manager makes, in one log shared by all commands.
class LoggedCommand final : public host::ComObject<IZCommand> {
 public:
  // The constructor is private, so each command starts out owned by a ComPtr that adopts its first
  // reference.
  static host::ComPtr<LoggedCommand> Create(std::string name, LONG kind, std::vector<std::string>* log) {
    return host::ComPtr<LoggedCommand>::Adopt(new LoggedCommand(std::move(name), kind, log));
  }
  HRESULT Initialize(IUnknown*, IUnknown*, const char*) override { return Note("Initialize"); }
  HRESULT Deactivate(LONG flags) override { return Note("Deactivate " + std::to_string(flags)); }
  HRESULT Activate(LONG flags) override {
    // Noted before whileActivating runs, so the calls of a command started from there come after
    // this one in the log.
    const HRESULT result = Note("Activate " + std::to_string(flags));
    if (whileActivating) whileActivating();
    return result;
  }
  // Idle, ViewChanged, SetCursor and WindowMessage leave no note, which lets the tests compare the
  // whole log with the starting and ending calls alone.
  HRESULT Idle(LONG) override { return S_OK; }
  HRESULT ViewChanged(LONG, LONG, LONG) override { return S_OK; }
  HRESULT SetCursor(IZDocument*, IZView*, HWND, int, UINT) override { return S_FALSE; }
  // The kind given here is how a test makes the command one-shot, interactive or a select tool.
  HRESULT GetInfo(LONG* kind, LONG* other) override {
    *kind = kind_;
    *other = 0;
    return S_OK;
  }
  HRESULT WindowMessage(IZDocument*, IZView*, UINT, WPARAM, LPARAM, LRESULT*) override { return S_OK; }

  // Run inside Activate when set, to start another command while the manager is still busy
  // starting this one.
  std::function<void()> whileActivating;

 private:
  LoggedCommand(std::string name, LONG kind, std::vector<std::string>* log)
      : name_(std::move(name)), kind_(kind), log_(log) {}
  HRESULT Note(const std::string& call) {
    log_->push_back(name_ + " " + call);
    return S_OK;
  }
  std::string name_;
  LONG kind_;
  // Not owned: the vector has to outlive the commands, so the tests declare it before them.
  std::vector<std::string>* log_;
};

TEST(CommandManagerSuspension, OneShotCommandSuspendsAndResumesTheRunningOne) {
  std::vector<std::string> log;
  host::CommandManager manager;
  auto curve = LoggedCommand::Create("curve", kInteractiveCommand, &log);
  auto toggle = LoggedCommand::Create("toggle", kOneShotCommand, &log);
  ASSERT_EQ(manager.Start(curve.Get(), "curve", "curve"), S_OK);
  log.clear();
  ASSERT_EQ(manager.Start(toggle.Get(), "toggle", "toggle"), S_OK);
  // Flags 0 mark a pause and its end, flags 3 a real start and end. The one-shot command goes
  // through its whole life between the two, and "curve" is resumed without a second Initialize.
  EXPECT_EQ(log, (std::vector<std::string>{"curve Deactivate 0", "toggle Initialize", "toggle Activate 3",
                                           "toggle Deactivate 3", "curve Activate 0"}));
  EXPECT_EQ(manager.Running(), curve.Get());
  EXPECT_EQ(manager.RunningName(), "curve");
}

TEST(CommandManagerSuspension, AnInteractiveCommandStillEndsTheRunningOne) {
  std::vector<std::string> log;
  host::CommandManager manager;
  auto line = LoggedCommand::Create("line", kInteractiveCommand, &log);
  auto circle = LoggedCommand::Create("circle", kInteractiveCommand, &log);
  manager.Start(line.Get(), "line", "line");
  log.clear();
  manager.Start(circle.Get(), "circle", "circle");
  // "line" is ended with flags 3 where a one-shot command would have paused it with 0.
  EXPECT_EQ(log, (std::vector<std::string>{"line Deactivate 3", "circle Initialize", "circle Activate 3"}));
}

// A one-shot command that starts an interactive one hands over to it: the
// suspended command is ended, not resumed.
TEST(CommandManagerSuspension, SuspendedCommandGivesWayToOneStartedMeanwhile) {
  std::vector<std::string> log;
  host::CommandManager manager;
  auto curve = LoggedCommand::Create("curve", kInteractiveCommand, &log);
  auto launcher = LoggedCommand::Create("launcher", kOneShotCommand, &log);
  auto line = LoggedCommand::Create("line", kInteractiveCommand, &log);
  // Start is entered again from within the launcher's Activate, while "curve" is suspended.
  launcher->whileActivating = [&] { manager.Start(line.Get(), "line", "line"); };
  manager.Start(curve.Get(), "curve", "curve");
  log.clear();
  manager.Start(launcher.Get(), "launcher", "launcher");
  EXPECT_EQ(manager.Running(), line.Get());
  // "curve" had been paused with flags 0 and now gets its real end, after "line" has taken over.
  EXPECT_EQ(log.back(), "curve Deactivate 3");
  EXPECT_EQ(std::count(log.begin(), log.end(), "curve Activate 0"), 0);
}

// The select tool waits while another command runs and goes on after it.
class DefaultCommandTest : public ::testing::Test {
 protected:
  // Starts every test with the select tool running and an empty log. The members are all built by
  // the time SetUp runs, so select_ may be declared after the manager.
  void SetUp() override {
    manager_.Start(select_.Get(), "select", "select");
    log_.clear();
  }
  // Declared first and so destroyed last: the manager and the commands can refer to it until they
  // are gone.
  std::vector<std::string> log_;
  host::CommandManager manager_;
  host::ComPtr<LoggedCommand> select_ = LoggedCommand::Create("select", kSelectToolCommand, &log_);
  host::ComPtr<LoggedCommand> line_ = LoggedCommand::Create("line", kInteractiveCommand, &log_);
};

TEST_F(DefaultCommandTest, AnotherCommandSuspendsItAndThatCommandsEndResumesIt) {
  // The second round also shows that a resumed select tool can be suspended again. The log is
  // cleared at the end of each round, so both compare with the same lists.
  for (const bool cancelled : {false, true}) {
    manager_.Start(line_.Get(), "line", "line");
    EXPECT_EQ(log_, (std::vector<std::string>{"select Deactivate 0", "line Initialize", "line Activate 3"}));
    log_.clear();
    // For a command over the waiting select tool, Cancel and Stop have the same effect.
    cancelled ? manager_.Cancel() : manager_.Stop();
    EXPECT_EQ(log_, (std::vector<std::string>{"line Deactivate 3", "select Activate 0"})) << cancelled;
    EXPECT_EQ(manager_.Running(), select_.Get());
    EXPECT_EQ(manager_.RunningName(), "select");
    log_.clear();
  }
}

TEST_F(DefaultCommandTest, ACommandReplacingTheOneThatSuspendedItKeepsItWaiting) {
  auto circle = LoggedCommand::Create("circle", kInteractiveCommand, &log_);
  manager_.Start(line_.Get(), "line", "line");
  manager_.Start(circle.Get(), "circle", "circle");
  // Between "line" ending and "circle" starting, the select tool is not woken for a moment.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "select Activate 0"), 0);
  log_.clear();
  manager_.Stop();
  EXPECT_EQ(log_, (std::vector<std::string>{"circle Deactivate 3", "select Activate 0"}));
}

TEST_F(DefaultCommandTest, ACommandAOneShotCommandStartsKeepsItWaitingToo) {
  auto launcher = LoggedCommand::Create("launcher", kOneShotCommand, &log_);
  // The start happens while the launcher is active, as in the test with "curve", but here the
  // suspended command is the select tool.
  launcher->whileActivating = [&] { manager_.Start(line_.Get(), "line", "line"); };
  manager_.Start(launcher.Get(), "launcher", "launcher");
  EXPECT_EQ(manager_.Running(), line_.Get());
  // An interactive command in this place would have been ended. The select tool stays suspended
  // and comes back when "line" stops.
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "select Deactivate 3"), 0);
  manager_.Stop();
  EXPECT_EQ(manager_.Running(), select_.Get());
}

TEST_F(DefaultCommandTest, CancellingItStartsItAfresh) {
  manager_.Cancel();
  // Flags 3 on both calls set this apart from a pause and resume with 0. Initialize is not called
  // again.
  EXPECT_EQ(log_, (std::vector<std::string>{"select Deactivate 3", "select Activate 3"}));
  EXPECT_EQ(manager_.Running(), select_.Get());
}

TEST_F(DefaultCommandTest, ANewSelectToolEndsTheWaitingOneAndEndingAllEndsBoth) {
  auto other = LoggedCommand::Create("other", kSelectToolCommand, &log_);
  manager_.Start(line_.Get(), "line", "line");
  log_.clear();
  manager_.Start(other.Get(), "other", "other");
  // The running command ends first, then the waiting tool. "select" goes straight from waiting to
  // its end, with no Activate in between.
  EXPECT_EQ(log_, (std::vector<std::string>{"line Deactivate 3", "select Deactivate 3", "other Initialize",
                                            "other Activate 3"}));
  manager_.Start(line_.Get(), "line", "line");
  log_.clear();
  manager_.EndAll();
  // Now "other" is the waiting tool. It is ended as well and not resumed, which leaves the manager
  // without a command.
  EXPECT_EQ(log_, (std::vector<std::string>{"line Deactivate 3", "other Deactivate 3"}));
  EXPECT_FALSE(manager_.HasCommand());
}

TEST_F(DefaultCommandTest, ASelectionChangeIsBracketedOnlyWhileItRuns) {
  manager_.ChangeSelection([&] { log_.push_back("change"); });
  // Flags 1 mark the bracket around a selection change, distinct from 0 for a pause and 3 for a
  // start or end.
  EXPECT_EQ(log_, (std::vector<std::string>{"select Deactivate 1", "change", "select Activate 1"}));
  manager_.Start(line_.Get(), "line", "line");
  log_.clear();
  manager_.ChangeSelection([&] { log_.push_back("change"); });
  // The change itself is still made, but neither the running "line" nor the waiting select tool is
  // called.
  EXPECT_EQ(log_, (std::vector<std::string>{"change"}));
}

}  // namespace
