// Text form of identifiers and of result codes.
#include <cstdio>

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

// Turns identifiers and result codes into fixed-width upper-case hexadecimal text, for registry
// keys, logs and messages.
std::string GuidToString(const GUID& guid) {
  // The braced form has 38 characters, and the 39th place holds the terminator.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                guid.Data4[6], guid.Data4[7]);
  return text;
}

std::string ResultText(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
  return text;
}
