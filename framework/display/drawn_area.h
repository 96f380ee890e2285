// The area a display list redraws: the union of the ranges of what it drew,
// with their margins combined field by field by the larger value.
#pragma once

#include "host/elements/iz_graphic_object.h"
#include "host/render/render_range.h"
#include "host/vecmath/range.h"

class DrawnArea {
 public:
  void Add(const Range3d& range, const MarginRecord& margin);
  // Adds another area; nothing when it is empty.
  void Add(const DrawnArea& other);
  // Adds the range and margin the element reports; its failure is answered.
  HRESULT AddElement(IZGraphicObject* element);
  bool empty() const { return empty_; }
  const Range3d& range() const { return range_; }
  const MarginRecord& margin() const { return margin_; }

 private:
  bool empty_ = true;
  Range3d range_ = CreateRange3dFromPoint(Point3d{0.0, 0.0, 0.0});
  MarginRecord margin_;
};
