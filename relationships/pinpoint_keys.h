// PinPointAcceleratorHandler: the pinpoint aid's keyboard commands, one shot
// each. "PinPointSetOrigin" puts the target on what the inference finds
// under the cursor; "PinPointLockX" is taken but does nothing.
#pragma once

#include "framework/command/sk_msg_target.h"
#include "framework/inference/sk_sm_helper.h"

class PinPointAcceleratorHandler : public SkMsgTarget {
  DECLARE_DYNCREATE(PinPointAcceleratorHandler)

 public:
  PinPointAcceleratorHandler();

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 private:
  HRESULT SetOriginAtCursor();

  enum Key { kNoKey, kSetOrigin, kLockX };
  Key key_ = kNoKey;
  SkSMHelper helper_;
};
