// The hook chains and the walk along the keyboard chain. A walk works on a
// snapshot of the chain; hooks removed meanwhile are skipped and their
// records freed once no walk can still reach them.
#include "platform/win32/hooks.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

// Keeps the installed hooks and passes each key to those that apply to the calling thread.
// FeedKeyboardHooks lists its walk in the shared state, and CallNextHookEx, called from inside a
// hook, finds the innermost walk there and carries it on. Unhooking only marks a record; it is
// freed when no walk is left.
struct HookRecord {
  int type = 0;
  HOOKPROC procedure = nullptr;
  HINSTANCE module = nullptr;
  DWORD threadId = 0;
  bool removed = false;
};

namespace {

struct Walk {
  std::vector<HookRecord*> chain;
  std::size_t next = 0;
};

struct HookState {
  std::vector<std::unique_ptr<HookRecord>> hooks;  // newest first
  std::vector<Walk*> walks;                        // innermost last
};

HookState& State() {
  static HookState state;
  return state;
}

bool IsSupportedType(int type) { return type == WH_KEYBOARD || type == WH_GETMESSAGE || type == WH_MSGFILTER; }

// Walks hold plain pointers to the records, so erasing one during a walk would leave its chain
// dangling.
void FreeRemovedWhenIdle() {
  HookState& state = State();
  if (!state.walks.empty()) return;
  std::erase_if(state.hooks, [](const std::unique_ptr<HookRecord>& hook) { return hook->removed; });
}

LRESULT CallNext(Walk& walk, int code, WPARAM wParam, LPARAM lParam) {
  while (walk.next < walk.chain.size()) {
    // The position moves on before the call, because the procedure may re-enter through
    // CallNextHookEx and must then reach the following hook.
    HookRecord* hook = walk.chain[walk.next++];
    if (!hook->removed) return hook->procedure(code, wParam, lParam);
  }
  return 0;
}

}  // namespace

HHOOK SetWindowsHookEx(int hookType, HOOKPROC procedure, HINSTANCE module, DWORD threadId) {
  if (!IsSupportedType(hookType) || procedure == nullptr) return nullptr;
  auto& hooks = State().hooks;
  // An insertion moves the owning pointers but not the records, so earlier handles and running
  // walks stay valid.
  hooks.insert(hooks.begin(), std::make_unique<HookRecord>(HookRecord{hookType, procedure, module, threadId, false}));
  return hooks.front().get();
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  auto& hooks = State().hooks;
  const auto found = std::find_if(hooks.begin(), hooks.end(),
                                  [hook](const std::unique_ptr<HookRecord>& entry) { return entry.get() == hook; });
  // A hook removed during a walk is still listed, so a second removal has to be refused by its
  // mark.
  if (found == hooks.end() || (*found)->removed) return FALSE;
  (*found)->removed = true;
  FreeRemovedWhenIdle();
  return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int code, WPARAM wParam, LPARAM lParam) {
  auto& walks = State().walks;
  // The handle is ignored: the walk itself knows which hook comes next.
  return walks.empty() ? 0 : CallNext(*walks.back(), code, wParam, lParam);
}

DWORD GetCurrentThreadId() {
  static std::atomic<DWORD> nextId{1};
  // Numbering starts at 1, as a hook's threadId of 0 stands for every thread.
  thread_local const DWORD id = nextId++;
  return id;
}

namespace platform {

bool FeedKeyboardHooks(WPARAM virtualKey, LPARAM keyData) {
  HookState& state = State();
  const DWORD thread = GetCurrentThreadId();
  Walk walk;
  for (const auto& hook : state.hooks) {
    if (hook->type == WH_KEYBOARD && !hook->removed && (hook->threadId == 0 || hook->threadId == thread)) {
      walk.chain.push_back(hook.get());
    }
  }
  state.walks.push_back(&walk);
  const LRESULT result = CallNext(walk, HC_ACTION, virtualKey, keyData);
  // The walk must leave the list first, or the freeing below would find it and do nothing.
  state.walks.pop_back();
  FreeRemovedWhenIdle();
  return result != 0;
}

}  // namespace platform
