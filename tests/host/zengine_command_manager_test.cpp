// The command manager running a one-shot command while an interactive one
// runs: the interactive one waits, deactivated with flags 0, and goes on
// afterwards, unless the one-shot command started another in its place.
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
  static host::ComPtr<LoggedCommand> Create(std::string name, LONG kind, std::vector<std::string>* log) {
    return host::ComPtr<LoggedCommand>::Adopt(new LoggedCommand(std::move(name), kind, log));
  }
  HRESULT Initialize(IUnknown*, IUnknown*, const char*) override { return Note("Initialize"); }
  HRESULT Deactivate(LONG flags) override { return Note("Deactivate " + std::to_string(flags)); }
  HRESULT Activate(LONG flags) override {
    const HRESULT result = Note("Activate " + std::to_string(flags));
    if (whileActivating) whileActivating();
    return result;
  }
  HRESULT Idle(LONG) override { return S_OK; }
  HRESULT ViewChanged(LONG, LONG, LONG) override { return S_OK; }
  HRESULT SetCursor(IZDocument*, IZView*, HWND, int, UINT) override { return S_FALSE; }
  HRESULT GetInfo(LONG* kind, LONG* other) override {
    *kind = kind_;
    *other = 0;
    return S_OK;
  }
  HRESULT WindowMessage(IZDocument*, IZView*, UINT, WPARAM, LPARAM, LRESULT*) override { return S_OK; }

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
  launcher->whileActivating = [&] { manager.Start(line.Get(), "line", "line"); };
  manager.Start(curve.Get(), "curve", "curve");
  log.clear();
  manager.Start(launcher.Get(), "launcher", "launcher");
  EXPECT_EQ(manager.Running(), line.Get());
  EXPECT_EQ(log.back(), "curve Deactivate 3");
  EXPECT_EQ(std::count(log.begin(), log.end(), "curve Activate 0"), 0);
}

}  // namespace
