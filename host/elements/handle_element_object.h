// HandleElementObject: an element kind whose handles are its key points.
// Such kinds answer IZDynamicPoint with the very numbering of IZKeyPoints,
// so the one GetCount that ElementObject writes answers both interfaces,
// and the handle objects move the points through either.
#pragma once

#include "host/elements/element_object.h"

namespace host {

template <class... KindInterfaces>
class HandleElementObject : public ElementObject<KindInterfaces..., IZDynamicPoint> {
 public:
  // flags is always 0; state is the point's KeyPointType.
  HRESULT GetPoint(LONG index, Point3d* point, LONG* flags, LONG* state) override {
    if (flags != nullptr) *flags = 0;
    return ElementInterfaces::GetKeyPoint(*this, index, point, nullptr, nullptr, state);
  }
  HRESULT SetPoint(LONG index, const Point3d* point) override {
    return ElementInterfaces::SetKeyPoint(*this, index, point);
  }

 protected:
  HandleElementObject() = default;
};

}  // namespace host
