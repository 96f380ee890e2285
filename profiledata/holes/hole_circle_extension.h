// HoleCircleExtension: the document extension that hands out the document's
// hole-circle collection. It has no dispatch part of its own.
#pragma once

#include "profiledata/holes/hole_circle_interfaces.h"
#include "profiledata/module/object_patterns.h"

namespace profiledata {

class HoleCircleExtension final : public PartObject<IZHoleCirclesExtension> {
 public:
  static AutomationObject* Make(IUnknown* outer);

  HRESULT HoleCircles(IDispatch** collection) override;

 private:
  using PartObject::PartObject;
  IUnknown* CustomPart(REFIID riid) override;
};

}  // namespace profiledata
