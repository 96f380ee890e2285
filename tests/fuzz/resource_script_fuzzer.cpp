// Feeds arbitrary bytes to the locale resource reader, and whatever it
// accepts back through the writer: what the writer writes, the reader reads.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/win32/resource_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::ResourceSet resources;
  platform::ScriptError error;
  if (!platform::ParseResourceScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.rsl",
                                     resources, &error)) {
    return 0;
  }
  platform::ResourceSet again;
  if (!platform::ParseResourceScript(platform::WriteResourceScript(resources), "again.rsl", again, &error)) {
    __builtin_trap();
  }
  return 0;
}
