// The customize command: opens the main frame's toolbar manager or its
// customize dialog, as the argument it is started with names.
#pragma once

#include "framework/command/msg_target.h"

class CustomizeCommand : public ZMsgTarget {
  DECLARE_DYNCREATE(CustomizeCommand)

 public:
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;

  // Which window the frame is asked for.
  enum Action { kToolbarManager = 0, kCustomizeDialog = 1 };

 private:
  int action_ = kToolbarManager;
};
