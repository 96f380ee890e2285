// SkCharMapCmd: opens the character map program beside the drawing, for the
// user to pick special characters for a text through the clipboard, and
// closes it when the command ends. The command lasts as long as the
// program: closing the character map ends it.
#pragma once

#include "framework/command/msg_target.h"
#include "platform/win32/processes.h"

class SkCharMapCmd : public ZMsgTarget {
  DECLARE_DYNCREATE(SkCharMapCmd)

 public:
  SkCharMapCmd() = default;
  ~SkCharMapCmd() override;

  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT OnIdle(LONG count) override;
  void GetResourceInstance(HINSTANCE* instance) override;

  const PROCESS_INFORMATION& process() const { return process_; }

 private:
  void CloseProcessHandles();

  PROCESS_INFORMATION process_{};
};
