// ZPinPointCmd: the pinpoint aid's toggle ("Drafting_Machine"). Its first run
// switches the aid on (bar and ribbon shown, target placed next), the next
// switches it off. The aid's values live in the precision options, where
// every command's inference helper reads them.
#pragma once

#include "framework/command/sk_msg_target.h"
#include "framework/preferences/precision_prefs.h"

class ZPinPointCmd : public SkMsgTarget {
  DECLARE_DYNCREATE(ZPinPointCmd)

 public:
  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  HRESULT GetInfo(LONG* kind, LONG* other) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 protected:
  LRESULT OnDestroy(WPARAM, LPARAM);
  void OnToggleAxisLock();
  void StartTargetCommand();
  LRESULT OnFieldEntered(WPARAM controlId, LPARAM);
  LRESULT OnFieldCleared(WPARAM controlId, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  HRESULT ShowAid();
  void SetField(int controlId, double value);

  int firstAxisLock_ = 0;  // mirrors bit 1 of the run flags for the lock button
  SkPrecisionPrefs precision_;
  int switchingOff_ = 0;  // this run turns the aid off
};
