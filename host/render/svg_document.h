// The active sheet of a document as SVG, as the view shows it: every filed
// element's curves in its colour, width and dash, in view pixels.
#pragma once

#include <string>

namespace host {

class Document;
class View;

std::string DrawDocumentSvg(const Document& document, const View& view);

}  // namespace host
