// The marks a view shows of its document's relationships while the option
// "ConstraintDisplay" is on: each relationship's glyph beside every point
// it relates, a key point or the middle of a whole element.
#pragma once

#include <vector>

#include "platform/win32/types.h"

namespace host {

class Document;
class View;

// Draws the marks over what the view shows while the option (as the first
// store holds it; on when never written) is on; each mark's pixels go into
// drawn, when given, so that the next repaint takes them away. The views'
// overlay (host/render/view_overlay.h).
void DrawRelationshipMarks(View& view, HDC dc, const Document& document, std::vector<RECT>* drawn);

}  // namespace host
