// The simulated clock and its timer list. Firing works from a fresh search
// after every callback, so a callback that changes the list never leaves a
// stale entry behind.
#include "platform/win32/timer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace {

struct Timer {
  HWND window = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC callback = nullptr;
  std::uint64_t due = 0;
  std::uint64_t serial = 0;  // changes when the timer is set again
};

constexpr UINT kMinimumElapse = 10;
constexpr UINT kMaximumElapse = 0x7FFFFFFF;
// Ids handed to timers without a window, kept clear of small ids callers pick.
constexpr UINT_PTR kFirstThreadTimerId = 0x7F00;

struct Clock {
  std::uint64_t now = 0;
  std::vector<Timer> timers;
  std::uint64_t nextSerial = 1;
  UINT_PTR nextThreadTimerId = kFirstThreadTimerId;
};

Clock& TheClock() {
  static Clock clock;
  return clock;
}

Timer* FindTimer(HWND window, UINT_PTR id) {
  auto& timers = TheClock().timers;
  const auto found =
      std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
  return found != timers.end() ? &*found : nullptr;
}

// The earliest timer due by `limit`; ties go to the one set first.
Timer* NextDue(std::uint64_t limit) {
  Timer* next = nullptr;
  for (Timer& timer : TheClock().timers) {
    if (timer.due > limit) continue;
    if (next == nullptr || timer.due < next->due || (timer.due == next->due && timer.serial < next->serial)) {
      next = &timer;
    }
  }
  return next;
}

}  // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC callback) {
  Clock& clock = TheClock();
  if (window != nullptr && !IsWindow(window)) return 0;
  if (window == nullptr) id = clock.nextThreadTimerId++;
  Timer* timer = FindTimer(window, id);
  if (timer == nullptr) {
    clock.timers.push_back(Timer{window, id, 0, nullptr, 0, 0});
    timer = &clock.timers.back();
  }
  timer->elapse = std::clamp(elapse, kMinimumElapse, kMaximumElapse);
  timer->callback = callback;
  timer->due = clock.now + timer->elapse;
  timer->serial = clock.nextSerial++;
  return window != nullptr && id == 0 ? 1 : id;
}

BOOL KillTimer(HWND window, UINT_PTR id) {
  auto& timers = TheClock().timers;
  const auto removed =
      std::erase_if(timers, [&](const Timer& t) { return t.window == window && t.id == id; });
  return removed != 0 ? TRUE : FALSE;
}

DWORD GetTickCount() { return platform::ClockNow(); }

namespace platform {

void AdvanceClock(DWORD ms) {
  Clock& clock = TheClock();
  const std::uint64_t target = clock.now + ms;
  while (Timer* timer = NextDue(target)) {
    clock.now = timer->due;
    const Timer firing = *timer;
    // Rescheduled before the call: a callback that sets or kills the timer
    // then has the last word.
    timer->due += timer->elapse;
    const DWORD now = ClockNow();
    if (firing.callback != nullptr) {
      firing.callback(firing.window, WM_TIMER, firing.id, now);
    } else {
      SendMessage(firing.window, WM_TIMER, firing.id, 0);
    }
  }
  clock.now = target;
}

DWORD ClockNow() { return static_cast<DWORD>(TheClock().now & 0xFFFFFFFFu); }

void KillTimersOf(HWND window) {
  std::erase_if(TheClock().timers, [window](const Timer& t) { return t.window == window; });
}

void ResetClock() { TheClock() = Clock{}; }

}  // namespace platform
