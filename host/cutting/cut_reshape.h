// What a cut does to elements: an element takes a stretch of its curve, a
// remainder becomes an element of its own beside the source, and the
// remainders are selected.
#pragma once

#include <vector>

#include "host/comkit/com_object.h"
#include "host/elements/element_base.h"

namespace host {

// The element takes the curve: a line for a line, an arc for an arc or an
// elliptical arc, a B-spline for a B-spline.
HRESULT ReshapeElement(ElementBase& element, const TypedCurve2d& curve);

// A new element holding the curve (a circle's or an ellipse's stretch makes
// an arc or an elliptical arc), in the source's style, filed under its owner.
HRESULT FileRemainder(const ElementBase& source, const TypedCurve2d& curve, ComPtr<IUnknown>* made);

// The elements join the select set of every view of the document.
void SelectInViews(Document& document, const std::vector<IUnknown*>& elements);

}  // namespace host
