// KestrovaMenuToggle: the menu entries that switch one inference option
// without the options sheet (relationships shown, inferred relationships
// kept, horizontal/vertical alignment inferred). One shot: flips and ends.
#pragma once

#include "framework/command/sk_msg_target.h"

class KestrovaMenuToggle : public SkMsgTarget {
  DECLARE_DYNCREATE(KestrovaMenuToggle)

 public:
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 private:
  int entryId_ = -1;  // -1: no entry of the table was named
};
