// Creating temporary SAT files with mkstemps: O_EXCL and mode 0600.
#include "partio/support/temp_sat_file.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace partio {

std::FILE* CreateTempSatFile(std::string* path) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) return nullptr;
  const std::string pattern = (folder / "part-XXXXXX.sat").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  constexpr int kSuffixLength = 4;  // ".sat"
  const int descriptor = mkstemps(name.data(), kSuffixLength);
  if (descriptor < 0) return nullptr;
  // Explicit, so the mode does not rest on the C library's choice.
  fchmod(descriptor, S_IRUSR | S_IWUSR);
  std::FILE* file = fdopen(descriptor, "w");
  if (file == nullptr) {
    close(descriptor);
    unlink(name.data());
    return nullptr;
  }
  *path = name.data();
  return file;
}

}  // namespace partio
