// KestrovaDlg: the one-shot command that shows the relationship-inference
// options sheet, opened on the page the user last left it at.
#pragma once

#include "framework/command/sk_msg_target.h"

class KestrovaDlg : public SkMsgTarget {
  DECLARE_DYNCREATE(KestrovaDlg)

 public:
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;
};
