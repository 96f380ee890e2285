// The profile element: one profile of a feature, placed on the plane its
// recompute relation reads, holding its 2D content as the member
// "Profile2d". Its automation part is the profile automation library's.
#pragma once

#include "host/elements/relation_value.h"
#include "host/partdoc/iz_profile_element.h"
#include "host/partdoc/part_class_ids.h"
#include "host/partdoc/part_group_object.h"

namespace host {

class Document;

class ProfileElement final
    : public PartGroupObject<IZProfileCheck, IZProfileElement, IZProfilePlacement, RelationValue> {
 public:
  static ComPtr<ProfileElement> Create();

  CLSID ClassId() const override { return CLSID_ProfileElement; }
  // A profile on no plane answers kProfileNoPlane before any other check.
  HRESULT CheckProfile(LONG kind, LONG* status) override;
  HRESULT SetDisplayState(LONG state) override;
  HRESULT SetEditState(LONG state) override;
  HRESULT SetPlacement(const Plane3d* plane) override;
  HRESULT GetPlacement(Plane3d* plane) override;

  // The member "Profile2d", or null before it is added.
  Document* content() const;
  LONG status() const { return status_; }

 private:
  ProfileElement() = default;

  bool placed_ = false;
  Plane3d placement_{};
  LONG status_ = kProfileUsable;
  LONG displayState_ = 0;
  LONG editState_ = 0;
};

// The member name of a profile's 2D content.
inline constexpr char16_t kProfileContentName[] = u"Profile2d";

}  // namespace host
