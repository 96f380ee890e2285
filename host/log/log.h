// The host's trace log: lines that components write while tracing is on
// (the glyph loads of the inference panel, for one). They go out as "log"
// events, so that the host program's log and tests see them in order.
#pragma once

// Nonzero while tracing is on; off until switched on.
int LoggingOn();
// Writes the formatted text when tracing is on; nothing otherwise.
void WriteLogFile(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace host {

void SetLoggingOn(bool on);

}  // namespace host
