// Formatting trace lines into the event stream.
#include "host/log/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/trace.h"

namespace {

// Formats a printf-style line in two passes, one to measure and one to write, and sends it on as a
// "log" trace event. Nothing is formatted while this flag is off.
bool loggingOn = false;

}  // namespace

int LoggingOn() { return loggingOn ? 1 : 0; }

void WriteLogFile(const char* format, ...) {
  if (!loggingOn || format == nullptr) return;
  std::va_list arguments;
  va_start(arguments, format);
  std::va_list measuring;
  // The measuring pass uses up its argument list, so it gets a copy and the second pass reads the
  // original.
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length > 0) {
    // One byte more for the terminating zero vsnprintf writes: "abc" measures 3, is written into 4
    // and sent as 3.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<std::size_t>(length));
    platform::Trace("log", text);
  }
  va_end(arguments);
}

namespace host {

void SetLoggingOn(bool on) { loggingOn = on; }

}  // namespace host
