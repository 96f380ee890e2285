// Template definitions of box_element_object.h.
#pragma once

#include <cmath>

#include "host/curves2d/box2d.h"

namespace host {

// Derives measures from the rectangle Box returns and hands them to Read, whose result goes back
// to the caller.
template <class... KindInterfaces>
HRESULT BoxElementObject<KindInterfaces...>::GetAngle(double* angle) {
  const Box2d box = Box();
  return Read(angle, GetAngleRectangle2d(&box));
}

template <class... KindInterfaces>
HRESULT BoxElementObject<KindInterfaces...>::GetPerimeter(double* perimeter) {
  const Box2d box = Box();
  // Width and height may be negative, hence the absolute values: -3 by 2 gives 10.
  return Read(perimeter, 2.0 * (std::fabs(box.width) + std::fabs(box.height)));
}

template <class... KindInterfaces>
HRESULT BoxElementObject<KindInterfaces...>::GetArea(double* area) {
  const Box2d box = Box();
  return Read(area, std::fabs(box.width * box.height));
}

}  // namespace host
