// The host program's document files: read before the script runs, written
// after it.
#pragma once

#include <string>

#include "host/zengine/document.h"

namespace sketch_host {

// false with the reason; the document is unchanged then.
bool LoadDocumentFile(const std::string& path, host::Document& document, std::string* error);
bool SaveDocumentFile(const std::string& path, const host::Document& document, std::string* error);
// Writes the text aside and puts it in place once complete; false with the
// reason (naming `what` is written) and the earlier file kept.
bool SaveTextFile(const std::string& path, const std::string& text, const char* what, std::string* error);
// Writes a drawing of the document (SVG text).
bool SavePicture(const std::string& path, const std::string& picture, std::string* error);

}  // namespace sketch_host
