// ProfileSet: the automation part of a host profile-set element; it hands
// out the set's profiles collection.
#pragma once

#include "profiledata/module/object_patterns.h"
#include "profiledata/profiles/profile_interfaces.h"

namespace profiledata {

class ProfileSet final : public PartObject<IZProfileSet> {
 public:
  static AutomationObject* Make(IUnknown* outer);
  HRESULT Initialize() override;

  HRESULT Application(IDispatch** application) override;
  // S_OK and null for a set in no group: its owner is not asked.
  HRESULT Parent(IDispatch** parent) override;
  HRESULT Profiles(IDispatch** profiles) override;

 private:
  using PartObject::PartObject;
  IUnknown* CustomPart(REFIID riid) override;
};

}  // namespace profiledata
