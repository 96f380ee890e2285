// Debugger output as trace events.
#include "platform/win32/debug_output.h"

#include "platform/trace.h"

void OutputDebugStringA(const char* text) {
  if (text != nullptr) platform::Trace("debug", text);
}
