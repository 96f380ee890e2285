// EndProfile: the command that finishes drawing a profile. It checks every
// profile of the feature, folds empty profiles into the first drawn one and
// closes the profile window, or tells the user why the profile cannot be used.
#pragma once

#include "framework/command/msg_target.h"
#include "host/comkit/com_object.h"
#include "host/partdoc/iz_profile_automation.h"

class EndProfile : public ZMsgTarget {
  DECLARE_DYNCREATE(EndProfile)

 public:
  EndProfile() = default;
  ~EndProfile() override;
  HRESULT Activate(LONG flags) override;
  void GetResourceInstance(HINSTANCE* instance) override;

 private:
  // The first status of the feature's profiles that is not usable, else 0.
  HRESULT CheckProfiles(LONG* status);
  HRESULT Answer(LONG status);
  // Yes: every profile goes and the window closes.
  HRESULT RemoveProfilesAndClose();
  int ShowText(int textId, UINT buttons);

  host::ComPtr<IZProfiles> profiles_;
};
