// The automation part of the host's documents: the members scripts reach a
// document by, registered with the dispatch library as the host's own.
#pragma once

#include "host/zengine/document.h"

namespace host {

// Gives the document its automation part.
void AttachDocumentAutomation(Document& document);

}  // namespace host
