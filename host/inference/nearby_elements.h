// The one question the inference asks of the document: which elements lie
// within a distance of a world point, answered from the document's spatial
// index.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"

namespace host {

struct NearbyElement {
  IUnknown* identity;     // held by the document for the duration of the query's use
  ElementBase* element;
};

// Elements of the view's document on the sheet it shows whose extent comes
// within radius of the point.
std::vector<NearbyElement> ElementsNear(IUnknown* view, Point2d point, double radius);

}  // namespace host
