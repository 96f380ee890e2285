// The Esc and Delete keyboard hooks: one of each per process, on the host's
// user-interface thread, each calling the command manager it was given.
#include "framework/command/key_hooks.h"

#include "catalogue/class_ids.h"
#include "framework/command/interface_holder.h"
#include "host/comkit/create_instance.h"
#include "host/control/control_messages.h"
#include "host/zengine/iz_command.h"
#include "platform/win32/hooks.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

namespace {

struct KeyHook {
  HHOOK handle = nullptr;
  // Not referenced: the command that installed the hook removes it in its
  // Deactivate, before the manager could go.
  IZCommandManager* manager = nullptr;
};

KeyHook escapeHook;
KeyHook deleteHook;

constexpr LPARAM kKeyGoingUp = static_cast<LPARAM>(0x80000000u);

bool GoingDown(LPARAM keyData) { return (keyData & kKeyGoingUp) == 0; }

void SetKeyHook(KeyHook& hook, int install, IZCommandManager* manager, HOOKPROC procedure) {
  if (install == 0) {
    if (hook.handle != nullptr) UnhookWindowsHookEx(hook.handle);
    hook = KeyHook{};
    return;
  }
  if (hook.handle == nullptr) {
    hook.handle = SetWindowsHookEx(WH_KEYBOARD, procedure, nullptr, GetCurrentThreadId());
  }
  // A failed installation keeps no manager, so nothing acts for a hook that
  // is not there.
  hook.manager = hook.handle != nullptr ? manager : nullptr;
}

bool IsModifier(WPARAM virtualKey) {
  return virtualKey == static_cast<WPARAM>(VK_SHIFT) || virtualKey == static_cast<WPARAM>(VK_CONTROL) ||
         virtualKey == static_cast<WPARAM>(VK_MENU);
}

// A Delete the user types into a field edits its text, never the drawing;
// a field the ribbon only handed the focus to leaves it to the drawing.
bool UserIsInAField() {
  HWND focus = GetFocus();
  return focus != nullptr && SendMessage(focus, ZM_IS_IN_USE, 0, 0) != 0;
}

bool StartDeleteCommand(IZCommandManager* manager) {
  InterfaceHolder<IUnknown> object;
  if (FAILED(ZCoCreateInstance(catalogue::CLSID_SkDeleteCmd, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                               object.OutVoid(), 1)) ||
      !object) {
    return false;
  }
  InterfaceHolder<IZCommand> command;
  if (FAILED(QueryInterfaceOf(object.Get(), command.Out()))) return false;
  return SUCCEEDED(manager->StartCommand(command.Get(), nullptr, 0));
}

}  // namespace

int SetEscapeKeyHook(int install, IZCommandManager* manager) {
  SetKeyHook(escapeHook, install, manager, &EscapeKeyHookProc);
  return 0;
}

LRESULT EscapeKeyHookProc(int code, WPARAM virtualKey, LPARAM keyData) {
  if (code < 0 || virtualKey != static_cast<WPARAM>(VK_ESCAPE) || escapeHook.manager == nullptr) {
    return CallNextHookEx(escapeHook.handle, code, virtualKey, keyData);
  }
  if (GoingDown(keyData)) {
    IZCommandManager* manager = escapeHook.manager;
    if (GetKeyState(VK_SHIFT) < 0) {
      manager->StopCommand();
    } else {
      manager->CancelCommand();
    }
  }
  return 1;
}

int SetDeleteKeyHook(int install, IZCommandManager* manager) {
  SetKeyHook(deleteHook, install, manager, &DeleteKeyHookProc);
  return 0;
}

LRESULT DeleteKeyHookProc(int code, WPARAM virtualKey, LPARAM keyData) {
  // Only a key going down counts as the first key: the release of a key
  // pressed before the hook came (the one that started the command) is not.
  if (code < 0 || deleteHook.manager == nullptr || !GoingDown(keyData)) {
    return CallNextHookEx(deleteHook.handle, code, virtualKey, keyData);
  }
  const HHOOK running = deleteHook.handle;
  const bool started = virtualKey == static_cast<WPARAM>(VK_DELETE) && !UserIsInAField() &&
                       StartDeleteCommand(deleteHook.manager);
  // The hook removes only itself: a command started meanwhile may have put
  // a hook of its own in place.
  if (!IsModifier(virtualKey) && deleteHook.handle == running) SetDeleteKeyHook(0, nullptr);
  return started ? 1 : CallNextHookEx(deleteHook.handle, code, virtualKey, keyData);
}
