// What a cut element keeps of the relationships and dimensions on it. A
// trim, an extension, a corner or a fillet's leg changes an element's ends;
// what was tied to the piece that went, or to the element's old size, would
// pull the cut back at the next recompute, so it goes, and what went to a
// new remainder follows it there.
#pragma once

#include <vector>

#include "host/elements/element_base.h"

namespace host {

struct CutElement {
  IUnknown* element = nullptr;            // identity; filed
  std::vector<KeyPoint> keyPointsBefore;  // as they were before the cut
  std::vector<IUnknown*> remainders;      // new elements made of it, filed
  // The element leaves the document after the rule ran: its whole length
  // went, or a closed curve became an open one.
  bool goes = false;
};

// Call after the element and its remainders have their new geometry.
// Relationships on a key point still where it was stay; on one a remainder
// now holds they move to it; on one that is gone (a cut-away end, a moved
// end, the old mid point) they are deleted. Those on the element's size
// (equal, length, driving length, sweep and arc-length dimensions) are
// deleted. Direction relationships stay and are made again for each
// remainder. An element that goes takes everything left on it along.
HRESULT ApplyCutToRelations(const CutElement& cut);

}  // namespace host
