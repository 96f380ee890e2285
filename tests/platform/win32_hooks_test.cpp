// The keyboard hook chain: newest first, passing on, eating keys, and hooks
// that remove themselves or others while the chain runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/hooks.h"
#include "platform/win32/messages.h"

namespace {

// Feeds keys to the keyboard hook chain and logs which hook procedures ran. The procedures are
// plain functions, so they share the log and the three handles as globals. FeedKeyboardHooks
// answers true when a hook ate the key and false when it went through unclaimed. The fixture
// empties the log before each test and removes the hooks left over after it.
std::vector<std::string> calls;
HHOOK firstHook = nullptr;
HHOOK secondHook = nullptr;
HHOOK thirdHook = nullptr;

// Bit 31 of a keyboard hook's data is set when the key is released; the low bits hold the repeat
// count, hence the 1 in the tests.
constexpr LPARAM kKeyUp = static_cast<LPARAM>(0x80000000u);

LRESULT PassingHook(int code, WPARAM key, LPARAM data) {
  calls.push_back("pass " + std::to_string(key));
  return CallNextHookEx(firstHook, code, key, data);
}

// Eats Esc in both directions, as a command's cancel hook does.
LRESULT EscapeHook(int code, WPARAM key, LPARAM data) {
  // By the Win32 rule, a hook passes on a negative code without acting on it.
  if (code < 0 || key != static_cast<WPARAM>(VK_ESCAPE)) return CallNextHookEx(secondHook, code, key, data);
  calls.push_back((data & kKeyUp) != 0 ? "esc up" : "esc down");
  // A non-zero answer without CallNextHookEx ends the run here, so older hooks do not see the key.
  return 1;
}

LRESULT SelfRemovingHook(int code, WPARAM key, LPARAM data) {
  calls.push_back("self " + std::to_string(key));
  UnhookWindowsHookEx(thirdHook);
  thirdHook = nullptr;
  // thirdHook is already null at this point, so the next hook has to be found from the running
  // chain and not from this handle.
  return CallNextHookEx(thirdHook, code, key, data);
}

LRESULT RemovesTheNextHook(int code, WPARAM key, LPARAM data) {
  calls.push_back("remover");
  UnhookWindowsHookEx(firstHook);
  firstHook = nullptr;
  return CallNextHookEx(thirdHook, code, key, data);
}

class HookTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  void TearDown() override {
    // Handles that a test has already unhooked are set to null there, so they are passed over
    // here.
    for (HHOOK* hook : {&firstHook, &secondHook, &thirdHook}) {
      if (*hook != nullptr) UnhookWindowsHookEx(*hook);
      *hook = nullptr;
    }
  }
};

TEST_F(HookTest, NewestHookRunsFirstAndMayEatTheKey) {
  const DWORD thread = GetCurrentThreadId();
  firstHook = SetWindowsHookEx(WH_KEYBOARD, &PassingHook, nullptr, thread);
  secondHook = SetWindowsHookEx(WH_KEYBOARD, &EscapeHook, nullptr, thread);
  EXPECT_TRUE(platform::FeedKeyboardHooks(VK_ESCAPE, 1));
  EXPECT_TRUE(platform::FeedKeyboardHooks(VK_ESCAPE, kKeyUp | 1));
  // EscapeHook passes 'A' on, PassingHook logs it as 65, and nobody claims it.
  EXPECT_FALSE(platform::FeedKeyboardHooks('A', 1));
  EXPECT_EQ(calls, (std::vector<std::string>{"esc down", "esc up", "pass 65"}));
}

TEST_F(HookTest, UnhookedHooksAreNoLongerCalled) {
  firstHook = SetWindowsHookEx(WH_KEYBOARD, &EscapeHook, nullptr, GetCurrentThreadId());
  EXPECT_TRUE(UnhookWindowsHookEx(firstHook));
  EXPECT_FALSE(UnhookWindowsHookEx(firstHook));
  firstHook = nullptr;
  EXPECT_FALSE(platform::FeedKeyboardHooks(VK_ESCAPE, 1));
  EXPECT_TRUE(calls.empty());
}

TEST_F(HookTest, HookMayRemoveItselfAndStillPassTheKeyOn) {
  secondHook = SetWindowsHookEx(WH_KEYBOARD, &EscapeHook, nullptr, GetCurrentThreadId());
  thirdHook = SetWindowsHookEx(WH_KEYBOARD, &SelfRemovingHook, nullptr, GetCurrentThreadId());
  EXPECT_TRUE(platform::FeedKeyboardHooks(VK_ESCAPE, 1));
  // The first hook removed itself during the press, so only EscapeHook logs the release.
  EXPECT_TRUE(platform::FeedKeyboardHooks(VK_ESCAPE, kKeyUp));
  EXPECT_EQ(calls, (std::vector<std::string>{"self 27", "esc down", "esc up"}));
}

TEST_F(HookTest, HookRemovedByAnEarlierOneIsSkippedInTheSameRun) {
  firstHook = SetWindowsHookEx(WH_KEYBOARD, &PassingHook, nullptr, GetCurrentThreadId());
  thirdHook = SetWindowsHookEx(WH_KEYBOARD, &RemovesTheNextHook, nullptr, GetCurrentThreadId());
  // The removed hook was next in line; had it still been called, the log would also hold "pass
  // 66".
  EXPECT_FALSE(platform::FeedKeyboardHooks('B', 1));
  EXPECT_EQ(calls, std::vector<std::string>{"remover"});
}

TEST_F(HookTest, OtherThreadsHooksAndOtherChainsAreNotFed) {
  firstHook = SetWindowsHookEx(WH_KEYBOARD, &EscapeHook, nullptr, GetCurrentThreadId() + 1);
  secondHook = SetWindowsHookEx(WH_GETMESSAGE, &EscapeHook, nullptr, 0);
  EXPECT_NE(secondHook, nullptr);
  // EscapeHook would eat Esc if it were called, so false shows that neither hook ran: one belongs
  // to another thread id, the other to the WH_GETMESSAGE chain.
  EXPECT_FALSE(platform::FeedKeyboardHooks(VK_ESCAPE, 1));
  EXPECT_EQ(SetWindowsHookEx(99, &EscapeHook, nullptr, 0), nullptr);
  EXPECT_EQ(SetWindowsHookEx(WH_KEYBOARD, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(CallNextHookEx(nullptr, HC_ACTION, 0, 0), 0);  // outside any run
}

}  // namespace
