// StyleManagerUI: the command that opens the style manager on the
// command's document and select set; it stays active after the dialog
// closes, until the host starts another command.
#pragma once

#include "framework/command/msg_target.h"

class StyleManagerUI : public ZMsgTarget {
  DECLARE_DYNCREATE(StyleManagerUI)

 public:
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;
};
