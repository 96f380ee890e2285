// Starting the character map at the view's centre, following it, and
// closing it with the command.
#include "annotation/char_map_cmd.h"

#include <string>

#include "framework/command/catalogue_factory.h"
#include "framework/module/locale_instance.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/window.h"

// Runs an external program for as long as the command is active. Activate starts it and stores its
// handles in process_, OnIdle polls for its exit and then stops the command, and Deactivate ends
// it if it is still running. A null hProcess means there is no program to follow, and the methods
// rely on that after a failed start or a close.
IMPLEMENT_DYNCREATE(SkCharMapCmd, ZMsgTarget)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_SkCharMapCmd, RUNTIME_CLASS(SkCharMapCmd)};

constexpr const char* kProgramName = "charmap";
constexpr int kCannotStartMessage = 12238;
constexpr WORD kShown = 5;

}  // namespace

SkCharMapCmd::~SkCharMapCmd() { CloseProcessHandles(); }

void SkCharMapCmd::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

// Closing the handles does not end the program; only Deactivate does that. Clearing the structure
// makes a repeated call do nothing.
void SkCharMapCmd::CloseProcessHandles() {
  if (process_.hProcess != nullptr) CloseHandle(process_.hProcess);
  if (process_.hThread != nullptr) CloseHandle(process_.hThread);
  process_ = PROCESS_INFORMATION{};
}

HRESULT SkCharMapCmd::Activate(LONG flags) {
  const HRESULT result = ZMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  // A program from an earlier activation has been ended by the deactivation.
  CloseProcessHandles();
  HWND window = nullptr;
  RECT area{};
  if (view_ != nullptr) view_->GetWindow(&window);
  GetWindowRect(window, &area);
  STARTUPINFOA startup{};
  // The middle of the view in screen coordinates: left 100 and right 900 give 500. Without a view
  // the rectangle stays zero, and so does the position.
  startup.dwX = static_cast<DWORD>((area.left + area.right) / 2);
  startup.dwY = static_cast<DWORD>((area.top + area.bottom) / 2);
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USEPOSITION | STARTF_FORCEOFFFEEDBACK;
  startup.wShowWindow = kShown;
  // By its full path in the host's own folder: never a program of that
  // name found elsewhere.
  char folder[1024] = {};
  const UINT length = GetSystemDirectoryA(folder, sizeof folder);
  // GetSystemDirectoryA returns 0 on failure and the needed size when the buffer is too small, so
  // only a length below 1024 describes text in folder; the test below skips the start otherwise.
  const std::string program = std::string(folder, length < sizeof folder ? length : 0) + "/" + kProgramName;
  std::string commandLine = std::string(kProgramName) + " ";
  if (length == 0 || length >= sizeof folder ||
      !CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                      nullptr, &startup, &process_)) {
    process_ = PROCESS_INFORMATION{};
    GUserText message;
    LoadStrings(1, &kCannotStartMessage, &message);
    MessageBox(window, message.Narrow().c_str(), "", MB_OK);
    if (commandManager_ != nullptr) commandManager_->StopCommand();
  }
  return S_OK;
}

HRESULT SkCharMapCmd::OnIdle(LONG) {
  DWORD code = 0;
  if (process_.hProcess == nullptr || !GetExitCodeProcess(process_.hProcess, &code) || code == STILL_ACTIVE) return 0;
  // The handles go before the command is stopped, so a deactivation that follows finds no process
  // to end.
  CloseProcessHandles();
  return commandManager_ != nullptr ? commandManager_->StopCommand() : S_OK;
}

HRESULT SkCharMapCmd::Deactivate(LONG flags) {
  DWORD code = 0;
  if (process_.hProcess != nullptr && GetExitCodeProcess(process_.hProcess, &code) && code == STILL_ACTIVE) {
    TerminateProcess(process_.hProcess, 0);
  }
  CloseProcessHandles();
  return ZMsgTarget::Deactivate(flags);
}
