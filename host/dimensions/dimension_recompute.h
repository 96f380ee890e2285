// The host's recompute routine of dimensions, "ZDimension2dRecompute": a
// dimension related to the elements it measures measures them again when
// they change. Apart from the element because only a relation runs it.
#pragma once

#include <span>

#include "host/zassoc/relation_format.h"

namespace host {

inline constexpr const char* kDimensionRecomputeRoutine = "ZDimension2dRecompute";

// The dimension is the relation's output; its inputs are what it measures,
// which it keeps itself. A measurement the elements no longer give keeps
// the dimension as it was, traced, so that the rest of the recompute goes on.
HRESULT RecomputeDimension2d(const AssocRelationArguments& arguments);

// Makes the routine known to the association engine by its name.
void RegisterDimensionRecompute();

class Document;
class ElementBase;

// The element itself when it is filed, else the nearest owner up its chain
// that is (a rectangle's side: the rectangle); null when none is.
ElementBase* FiledHolderOf(IUnknown* element);

// Relates a filed dimension to the elements it measures, through their
// filed holders: only what is filed is marked changed.
HRESULT RelateDimension(IUnknown* dimension);

// After the document is loaded: each dimension takes back the elements it
// measures and is related to them again. One whose elements are not all in
// the document keeps its measurement and stays unrelated. `loaded` are the
// elements the file gave, in filing order: only their dimensions are looked at.
void RelateLoadedDimensions(Document& document, std::span<ElementBase* const> loaded);

}  // namespace host
