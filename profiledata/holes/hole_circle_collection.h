// HoleCircleCollection: the hole circles of its owner (a document or a
// profile's 2D content), listed, counted and added to.
#pragma once

#include "profiledata/holes/hole_circle_interfaces.h"
#include "profiledata/module/object_patterns.h"

namespace profiledata {

class HoleCircleCollection final : public CollectionObject<IZHoleCircles> {
 public:
  static AutomationObject* Make(IUnknown* owner);
  HRESULT Initialize() override;

  HRESULT Item(VARIANT index, IDispatch** item) override;
  HRESULT _NewEnum(IUnknown** enumerator) override;
  HRESULT Application(IDispatch** application) override;
  HRESULT Count(LONG* count) override;
  HRESULT Parent(IDispatch** parent) override;
  HRESULT Add(double x, double y, IDispatch** added) override;

 private:
  using CollectionObject::CollectionObject;
};

}  // namespace profiledata
