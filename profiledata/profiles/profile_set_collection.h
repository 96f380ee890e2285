// ProfileSetCollection: the profile sets of its owner (a feature), listed,
// counted and added to.
#pragma once

#include "host/partdoc/part_class_ids.h"
#include "profiledata/collections/member_collection.h"
#include "profiledata/profiles/profile_interfaces.h"

namespace profiledata {

class ProfileSetCollection final : public MemberCollection<IZProfileSets, host::CLSID_ProfileSetElement> {
 public:
  static AutomationObject* Make(IUnknown* owner);
  HRESULT Initialize() override;

  // Without an owner the new set is filed in the active document; with one
  // it becomes the owner's.
  HRESULT Add(IDispatch** added) override;

 private:
  using MemberCollection::MemberCollection;
};

}  // namespace profiledata
