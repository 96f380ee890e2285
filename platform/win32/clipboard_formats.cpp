// Clipboard format numbers from the table of registered names.
#include "platform/win32/clipboard_formats.h"

#include "platform/win32/registered_messages.h"

UINT RegisterClipboardFormatA(const char* name) { return RegisterWindowMessage(name); }
