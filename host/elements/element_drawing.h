// An element drawing itself through a graphic context: each of its curves
// handed to the context's output in the element's colour and width, so that
// a display list's graphic set can show it (in the set's colour if it has one).
#pragma once

#include <vector>

#include "host/elements/element_base.h"
#include "host/zengine/graphic_context.h"

namespace host {

class ElementBase;
class View;

HRESULT DrawElementInContext(const ElementBase& element, GraphicContext* context);
// The texts a view shows of the element: a text box's own text, or the
// labels its kind shows besides its curves.
std::vector<ElementLabel> LabelsShown(const ElementBase& element);
// The pixels a line of the width (millimetres) covers in the view; at least one.
int PixelWidth(double width, const View& view);

}  // namespace host
