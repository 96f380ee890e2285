// What a higher library lays over every view's picture of a document after
// the elements and before the display lists: the relationship marks. The
// painter calls it; whoever draws it installs it once.
#pragma once

#include <vector>

#include "platform/win32/types.h"

namespace host {

class Document;
class View;

// drawn, when given, takes the pixels drawn, so that the next repaint takes them away.
using ViewOverlay = void (*)(View& view, HDC dc, const Document& document, std::vector<RECT>* drawn);

void SetViewOverlay(ViewOverlay overlay);
ViewOverlay GetViewOverlay();

}  // namespace host
