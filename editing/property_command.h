// PropertyCmd: the generic Properties command. It finds, through the
// registry, the properties command that serves every selected element,
// hands it to the command manager and ends.
#pragma once

#include "framework/command/msg_target.h"

class PropertyCmd : public ZMsgTarget {
  DECLARE_DYNCREATE(PropertyCmd)

 public:
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;

  // The properties command of the selection and its class; S_FALSE (none)
  // for an empty selection or one whose elements share no class with one.
  HRESULT FindPropertyCommand(CLSID* commandClass, IZCommand** command);
};

// The command of that class, created in process; a failure is reported and
// answered. Only classes of the system's own catalogue are created.
HRESULT CreatePropertyCommand(const CLSID* commandClass, IZCommand** command);
