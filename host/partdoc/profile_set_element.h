// The profile-set element: the profiles of one feature, as its members. Its
// automation part is the profile automation library's; the profiles
// collection made for it is kept, so every reader of "Profiles" shares it.
#pragma once

#include "host/comkit/object_for_owner.h"
#include "host/partdoc/iz_profile_set_extension.h"
#include "host/partdoc/part_class_ids.h"
#include "host/partdoc/part_group_object.h"

namespace host {

class ProfileSetElement final : public PartGroupObject<IZProfileSetExtension, IZKeptObjects> {
 public:
  static ComPtr<ProfileSetElement> Create();

  CLSID ClassId() const override { return CLSID_ProfileSetElement; }
  // The element itself, whose automation part answers IDispatch.
  HRESULT GetAutomationObject(IUnknown** automation) override;
  HRESULT FindKept(REFCLSID clsid, IUnknown** object) override { return kept_.Find(clsid, object); }
  HRESULT Keep(REFCLSID clsid, IUnknown* object) override {
    kept_.Keep(clsid, object);
    return S_OK;
  }

 private:
  ProfileSetElement() = default;
  KeptObjects kept_;
};

}  // namespace host
