// The active sheet of a document as SVG, as the view shows it: every filed
// element's curves in its colour, width and dash, in view pixels, then what
// the display lists attached to the view draw.
#pragma once

#include <string>

namespace host {

class Document;
class View;

std::string DrawDocumentSvg(const Document& document, View& view);

}  // namespace host
