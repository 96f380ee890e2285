// SAT fixtures of the part document tests: files made by another program's
// writer, read by path.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace partdoc_test {

inline std::string FixturePath(const std::string& name) { return std::string(SAT_FIXTURE_DIR) + "/" + name; }

inline std::string Fixture(const std::string& name) {
  std::ifstream file(FixturePath(name), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace partdoc_test
