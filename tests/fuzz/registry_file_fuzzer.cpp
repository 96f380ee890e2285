// Feeds arbitrary bytes to the registry file reader (through a file, as the
// host reads it), and whatever it accepts back through the writer.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/registry.h"

namespace {

// One private file for the whole run, rewritten for each input.
const std::string& FilePath() {
  static const std::string path = [] {
    std::string pattern = "/tmp/registry-fuzz-XXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) std::abort();
    close(descriptor);
    return pattern;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FilePath();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
  platform::ClearRegistry();
  std::string error;
  if (platform::LoadRegistryFile(path, &error)) {
    if (!platform::SaveRegistryFile(path, &error)) std::abort();
    platform::ClearRegistry();
    if (!platform::LoadRegistryFile(path, &error)) __builtin_trap();
  }
  platform::ClearRegistry();
  return 0;
}
