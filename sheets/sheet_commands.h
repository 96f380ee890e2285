// The one-step sheet commands of the active document: rename the active
// sheet in a small dialog, insert a sheet after it, delete it. Each does its
// work when activated and then stops itself through the command manager.
#pragma once

#include "framework/command/msg_target.h"

class SheetStepCommand : public ZMsgTarget {
  DECLARE_DYNAMIC(SheetStepCommand)

 public:
  HRESULT Deactivate(LONG flags) override;
  // The work, then the command stops itself whatever happened.
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 protected:
  // The result of the last host call.
  virtual HRESULT Work() = 0;
};

class ShtRenameCmd : public SheetStepCommand {
  DECLARE_DYNCREATE(ShtRenameCmd)

 protected:
  HRESULT Work() override;
};

class ShtInsertCmd : public SheetStepCommand {
  DECLARE_DYNCREATE(ShtInsertCmd)

 protected:
  HRESULT Work() override;
};

class ShtDeleteCmd : public SheetStepCommand {
  DECLARE_DYNCREATE(ShtDeleteCmd)

 protected:
  HRESULT Work() override;
};
