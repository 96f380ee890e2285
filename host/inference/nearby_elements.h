// The one question the inference asks of the document: which elements lie
// within a distance of a world point, answered from the document's spatial
// index.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"
#include "host/solve/element_geometry.h"

namespace host {

struct NearbyElement {
  IUnknown* identity;     // held by the document for the duration of the query's use
  ElementBase* element;
  // Found once for the whole of a move's search, which asks for them again and again.
  std::vector<ClassifiedKeyPoint> keyPoints = {};
};

// Elements of the view's document on the sheet it shows whose extent comes
// within radius of the point.
std::vector<NearbyElement> ElementsNear(IUnknown* view, Point2d point, double radius);

}  // namespace host
