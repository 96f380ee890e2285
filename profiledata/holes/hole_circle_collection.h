// HoleCircleCollection: the hole circles of its owner (a document or a
// profile's 2D content), listed, counted and added to.
#pragma once

#include "host/elements/element_class_ids.h"
#include "profiledata/collections/member_collection.h"
#include "profiledata/holes/hole_circle_interfaces.h"

namespace profiledata {

class HoleCircleCollection final : public MemberCollection<IZHoleCircles, host::CLSID_HoleCircleElement> {
 public:
  static AutomationObject* Make(IUnknown* owner);
  HRESULT Initialize() override;

  HRESULT Add(double x, double y, IDispatch** added) override;

 private:
  using MemberCollection::MemberCollection;
};

}  // namespace profiledata
