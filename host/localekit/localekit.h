// The host's locale resource attachment: a component library opens its
// locale resource file (strings, dialog templates, cursors, bitmaps) from the
// folder its own file lies in.
#pragma once

#include <string>

#include "platform/win32/types.h"

// Opens fileName, a plain file name, from the directory of the owner
// module's own file, never by a search. Null when the name has directory
// parts, the file is missing or it is damaged; localekit::LastAttachError
// says why. FreeLibrary of the answer frees it. The three options are the
// host's language-selection options; they are kept for the caller and do not
// change which file is opened.
HINSTANCE AttachLocaleResDLL(HINSTANCE owner, const char* fileName, int languageOption1, int languageOption2,
                             int languageOption3);

namespace localekit {

// The reason the last attachment failed, for the log; empty after a success.
std::string LastAttachError();

}  // namespace localekit
