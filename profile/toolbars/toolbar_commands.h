// The part environment's tool bar switches: one-shot commands that show a
// control bar of the main frame when it is hidden and hide it when shown.
#pragma once

#include "framework/command/msg_target.h"

class ControlBarCommand : public ZMsgTarget {
 public:
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 protected:
  explicit ControlBarCommand(UINT barId) : barId_(barId) {}

 private:
  UINT barId_;
};

class ManToolbar : public ControlBarCommand {
  DECLARE_DYNCREATE(ManToolbar)

 public:
  ManToolbar() : ControlBarCommand(59645) {}
};

class DimToolbar : public ControlBarCommand {
  DECLARE_DYNCREATE(DimToolbar)

 public:
  DimToolbar() : ControlBarCommand(59646) {}
};
