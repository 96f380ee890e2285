// Registered numbers of the exchange formats.
#include "host/partdoc/exchange_formats.h"

#include "platform/win32/clipboard_formats.h"

namespace host {

UINT ExchangeFormat(const char* name) { return RegisterClipboardFormatA(name); }

}  // namespace host
