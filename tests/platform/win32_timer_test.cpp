// The simulated clock: timers fire in time order, once per interval passed,
// and callbacks may change the timer list while the clock runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/messages.h"
#include "platform/win32/timer.h"
#include "platform/win32/window.h"

namespace {

// Moves a simulated clock by hand and compares the list of timer firings, each with its id and
// time, against the exact list expected. SetTimer arms a timer on the test's window, AdvanceClock
// delivers what falls due, and TimerProcedure appends it to a shared list before it calls the
// test's hook. The list, the hook and the clock outlive a single test, so the fixture resets them.
struct Fired {
  UINT_PTR id;
  DWORD at;
  friend bool operator==(const Fired&, const Fired&) = default;
};
std::vector<Fired> fired;
void (*onTimer)(HWND, UINT_PTR) = nullptr;

LRESULT TimerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER) {
    fired.push_back(Fired{wParam, platform::ClockNow()});
    if (onTimer != nullptr) onTimer(window, wParam);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected times are absolute, so each test has to start from a fresh clock.
    platform::ResetClock();
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = &TimerProcedure;
    windowClass.lpszClassName = "TimerWindow";
    RegisterClass(&windowClass);
    window_ = CreateWindowEx(0, "TimerWindow", "", 0, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr);
    fired.clear();
    onTimer = nullptr;
  }
  void TearDown() override {
    onTimer = nullptr;
    DestroyWindow(window_);
    platform::ResetClock();
  }
  HWND window_ = nullptr;
};

TEST_F(TimerTest, TimersFireInTimeOrderOncePerIntervalPassed) {
  EXPECT_EQ(SetTimer(window_, 1, 700, nullptr), 1u);
  EXPECT_EQ(SetTimer(window_, 2, 300, nullptr), 2u);
  platform::AdvanceClock(699);
  // One advance may fire a timer several times, and each firing sees its own due time (300, 600),
  // not the end of the advance (699).
  EXPECT_EQ(fired, (std::vector<Fired>{{2, 300}, {2, 600}}));
  platform::AdvanceClock(1);
  EXPECT_EQ(fired.back(), (Fired{1, 700}));
  EXPECT_EQ(GetTickCount(), 700u);
  fired.clear();
  platform::AdvanceClock(1400);
  // The clock runs from 700 to 2100. Both timers are due at 2100, and timer 1 comes first because
  // it was set first.
  EXPECT_EQ(fired, (std::vector<Fired>{{2, 900}, {2, 1200}, {1, 1400}, {2, 1500}, {2, 1800}, {1, 2100}, {2, 2100}}));
}

TEST_F(TimerTest, SettingTheSameIdAgainRestartsTheTimer) {
  SetTimer(window_, 1, 700, nullptr);
  platform::AdvanceClock(500);
  // The interval counts anew from 500, so the timer is due at 1200. The old due time of 700 passes
  // without a firing.
  SetTimer(window_, 1, 700, nullptr);
  platform::AdvanceClock(699);
  EXPECT_TRUE(fired.empty());
  platform::AdvanceClock(1);
  EXPECT_EQ(fired, (std::vector<Fired>{{1, 1200}}));
  EXPECT_TRUE(KillTimer(window_, 1));
  EXPECT_FALSE(KillTimer(window_, 1));
  platform::AdvanceClock(5000);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimerTest, CallbackMayKillItselfAndSetAnother) {
  // The pause pattern: the timer fires once, then is replaced by a fresh one.
  onTimer = [](HWND window, UINT_PTR id) {
    KillTimer(window, id);
    if (id == 1) SetTimer(window, 3, 100, nullptr);
  };
  SetTimer(window_, 1, 700, nullptr);
  SetTimer(window_, 2, 700, nullptr);
  platform::AdvanceClock(2000);
  // All three timers kill themselves when they fire. Timer 3 is set at 700 and falls due at 800,
  // still inside the same advance.
  EXPECT_EQ(fired, (std::vector<Fired>{{1, 700}, {2, 700}, {3, 800}}));
}

TEST_F(TimerTest, CallbackMayRestartItsOwnTimer) {
  // Setting the running timer's own id replaces its interval: 100 ms at first, then 50 ms, giving
  // 100, 150 and 200.
  onTimer = [](HWND window, UINT_PTR id) { SetTimer(window, id, 50, nullptr); };
  SetTimer(window_, 1, 100, nullptr);
  platform::AdvanceClock(200);
  EXPECT_EQ(fired, (std::vector<Fired>{{1, 100}, {1, 150}, {1, 200}}));
}

std::vector<std::string> procedureCalls;
// Writes message/id@time and whether a window was passed, as in "275/5@10 window", where 275 is
// WM_TIMER.
void CountingTimerProc(HWND window, UINT message, UINT_PTR id, DWORD now) {
  procedureCalls.push_back(std::to_string(message) + "/" + std::to_string(id) + "@" + std::to_string(now) +
                           (window == nullptr ? " thread" : " window"));
}

TEST_F(TimerTest, TimerProcedureIsCalledInsteadOfTheWindow) {
  procedureCalls.clear();
  // Without a window the id passed in is not used. The call chooses one, and its answer is needed
  // to kill the timer.
  const UINT_PTR threadTimer = SetTimer(nullptr, 0, 40, &CountingTimerProc);
  EXPECT_NE(threadTimer, 0u);
  EXPECT_NE(SetTimer(nullptr, 0, 40, &CountingTimerProc), threadTimer);
  // Ids are handed out one after another, so this is the second timer. Left alive, it would fire
  // at 40 ms too.
  KillTimer(nullptr, threadTimer + 1);
  SetTimer(window_, 5, 3, &CountingTimerProc);  // below the minimum interval of 10 ms
  platform::AdvanceClock(40);
  EXPECT_TRUE(fired.empty());
  // At 40 ms both are due: the one set first fires first.
  EXPECT_EQ(procedureCalls, (std::vector<std::string>{"275/5@10 window", "275/5@20 window", "275/5@30 window",
                                                      "275/" + std::to_string(threadTimer) + "@40 thread",
                                                      "275/5@40 window"}));
}

TEST_F(TimerTest, TimerNeedsAWindowThatExists) {
  HWND gone = CreateWindowEx(0, "TimerWindow", "", 0, 0, 0, 1, 1, nullptr, 0, nullptr, nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(SetTimer(gone, 1, 100, nullptr), 0u);
}

}  // namespace
