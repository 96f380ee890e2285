// The two lists the relations library gives for a set of elements (what
// ties them together, and what ties them to the rest), released and freed
// when the holder goes, on every path of its user.
#pragma once

#include <cstdlib>

#include "host/relations/relations_of_elements.h"

struct RelationLists {
  IUnknown** inside = nullptr;
  LONG* kinds = nullptr;
  LONG insideCount = 0;
  IUnknown** outside = nullptr;
  LONG outsideCount = 0;

  RelationLists() = default;
  RelationLists(const RelationLists&) = delete;
  RelationLists& operator=(const RelationLists&) = delete;
  ~RelationLists() {
    for (LONG i = 0; i < insideCount; ++i) inside[i]->Release();
    for (LONG i = 0; i < outsideCount; ++i) outside[i]->Release();
    std::free(inside);
    std::free(kinds);
    std::free(outside);
  }
  // elements: an IEnumUnknown or an IZSelectSet.
  HRESULT Read(IUnknown* elements) {
    return GetRelationsOfElements(elements, &inside, &kinds, &insideCount, &outside, &outsideCount);
  }
};
