// Whole numbers from INI option files: sections and keys found without
// regard to case, values read as C reads a leading number, and the fallback
// wherever the file, section or key is missing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/win32/profile_file.h"

namespace {

TEST(ProfileFile, ReadsTheKeysWholeNumberOrFallsBack) {
  const auto path = std::filesystem::temp_directory_path() / ("profile-" + std::to_string(::getpid()) + ".ini");
  std::ofstream(path) << "; options\n[Other]\nRead Default Units=7\n[ options ]\r\n  read default units = 64 inches\r\n"
                         "Negative=-3\nEmpty=\nWord=inch\n";
  struct Case {
    const char* name;
    const char* section;
    const char* key;
    const char* file;
    UINT expected;
  };
  const std::string file = path.string();
  const Case cases[] = {
      {"case and blanks do not matter; the number's tail is ignored", "Options", "Read Default Units", file.c_str(),
       64},
      {"a negative number", "options", "negative", file.c_str(), static_cast<UINT>(-3)},
      {"an empty value is 0", "Options", "Empty", file.c_str(), 0},
      {"a word is 0", "Options", "Word", file.c_str(), 0},
      {"a missing key", "Options", "Seed File", file.c_str(), 5},
      {"a missing section", "Nowhere", "Negative", file.c_str(), 5},
      {"a missing file", "Options", "Negative", "/nonexistent/x.ini", 5},
      {"no file name", "Options", "Negative", nullptr, 5},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(GetPrivateProfileIntA(each.section, each.key, 5, each.file), each.expected) << each.name;
  }
  std::filesystem::remove(path);
}

}  // namespace
