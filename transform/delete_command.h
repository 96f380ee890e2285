// SkDeleteCmd: the delete command ("Delete_Command"). A one-shot command: it
// deletes the selection in one association step, with the relationships and
// dimensions on what it deletes, and ends at once.
#pragma once

#include "framework/command/msg_target.h"

class SkDeleteCmd : public ZMsgTarget {
  DECLARE_DYNCREATE(SkDeleteCmd)

 public:
  SkDeleteCmd();

  HRESULT Activate(LONG flags) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 private:
  // Stops at the first failure; whatever went is out of the select set.
  HRESULT DeleteSelection();
  HRESULT DeleteElement(IUnknown* element);

  // Caption, two texts the command does not show, and the empty-selection message.
  GUserText texts_[4];
};
