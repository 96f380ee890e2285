// Uniting drawn ranges and their margins.
#include "framework/display/drawn_area.h"

#include <algorithm>

// Grows one running area from the ranges and margins added to it. The first range is copied whole,
// because extending the placeholder range would stretch the area to the origin. An element whose
// GetRange fails leaves the area as it was.
void DrawnArea::Add(const Range3d& range, const MarginRecord& margin) {
  if (empty_) {
    range_ = range;
    margin_ = margin;
    empty_ = false;
    return;
  }
  ExtendRange3d(&range_, range);
  margin_.pixels = std::max(margin_.pixels, margin.pixels);
  margin_.worldX = std::max(margin_.worldX, margin.worldX);
  margin_.worldY = std::max(margin_.worldY, margin.worldY);
}

HRESULT DrawnArea::AddElement(IZGraphicObject* element) {
  Range3d range{};
  MarginRecord margin;
  if (const HRESULT result = element->GetRange(&range, &margin); FAILED(result)) return result;
  Add(range, margin);
  return S_OK;
}

void DrawnArea::Add(const DrawnArea& other) {
  if (!other.empty_) Add(other.range_, other.margin_);
}
