// IZCommandManager: starts, stops and cancels the running command.
#pragma once

#include "platform/com/unknown.h"

struct IZCommand;

struct IZCommandManager : IUnknown {
  static constexpr IID iid = MakeGuid("{5B7A513C-74B9-4E69-95A5-E31690C9EE83}");
  // Starts command (initialised and activated in the active document and
  // view); clsid may be null. The previous command ends first.
  virtual HRESULT StartCommand(IZCommand* command, const CLSID* clsid, LONG flags) = 0;
  // The same with the command's argument (what follows "/" in a command string).
  virtual HRESULT StartCommandWithArgument(IZCommand* command, const CLSID* clsid, const char* argument) = 0;
  // Ends the running command: the user has finished it.
  virtual HRESULT StopCommand() = 0;
  // Ends the running command because the user abandoned it (Esc).
  virtual HRESULT CancelCommand() = 0;
  // Hands the running command (target 0) the host notification `code` as a
  // window message of the view with (first, second); *result is its answer,
  // 0 when no command runs. E_INVALIDARG for another target.
  virtual HRESULT SendNotify(LONG target, IUnknown* document, IUnknown* view, UINT code, WPARAM first, LPARAM second,
                             LRESULT* result) = 0;

 protected:
  ~IZCommandManager() = default;
};
