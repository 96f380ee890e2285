// Turning the elements a locate found into the hit list: each found element
// with its owners up to the top level, every owner listed after its members,
// the top-level groups nearest first.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/zengine/locate_records.h"

namespace host {

class ElementBase;

struct FoundElement {
  ElementBase* element;
  double distance;      // world distance from the located point; 0 for a fence
  LONG fenceRelation;   // for a fence locate
};

struct HitList {
  std::vector<ComPtr<IUnknown>> elements;
  std::vector<LocateHit> hits;
  std::vector<ElementBase*> found;  // the element behind each hit
};

// found lists each element once. With a filter, a top-level group stays only
// when one of its elements answers one of the interfaces. scale: world units
// per pixel.
HitList BuildHitList(const std::vector<FoundElement>& found, const std::vector<IID>& filter, double scale);

// The element owning this one, null for none. A top-level element's owner is
// its document, told apart without asking it for an element it never is.
ElementBase* ElementOwnerOf(const ElementBase& element);

}  // namespace host
