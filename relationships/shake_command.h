// SkShakeCmd: the shake command ("Shake Command"). The selected part of the
// sketch is moved a little at random and its relationships solved again,
// ghosts showing where it was; the ribbon chooses the amount, shakes again
// and ends the command.
#pragma once

#include <vector>

#include "framework/command/interface_holder.h"
#include "framework/command/sk_msg_target.h"
#include "framework/display/display_elements.h"
#include "host/shake/shake.h"

class SkShakeCmd : public SkMsgTarget {
  DECLARE_DYNCREATE(SkShakeCmd)

 public:
  ~SkShakeCmd() override;

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Deactivate(LONG flags) override;
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 protected:
  void OnAmountChanged();
  void OnShakeAgain();
  void OnEnd();
  LRESULT OnPostedEnd(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  HRESULT CollectShakeElements();
  HRESULT ShakeOnce();
  void ReleaseGhosts();
  LONG SelectedCount() const;

  GUserText texts_[6];
  double amount_ = 1.0;
  int started_ = 0;
  ShakeState state_;
  ZHiliteElement ghosts_;
  std::vector<IUnknown*> copies_;  // counted
};
