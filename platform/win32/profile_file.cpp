// Reading one value of an INI option file.
#include "platform/win32/profile_file.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

namespace {

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

}  // namespace

UINT GetPrivateProfileIntA(const char* section, const char* key, INT fallback, const char* fileName) {
  const UINT fallbackValue = static_cast<UINT>(fallback);
  if (section == nullptr || key == nullptr || fileName == nullptr) return fallbackValue;
  std::ifstream file(fileName);
  if (!file) return fallbackValue;
  bool inSection = false;
  std::string line;
  while (std::getline(file, line)) {
    const std::string_view text = Trimmed(line);
    if (text.empty() || text.front() == ';') continue;
    if (text.front() == '[') {
      const size_t close = text.find(']');
      inSection = close != std::string_view::npos && SameName(Trimmed(text.substr(1, close - 1)), section);
      continue;
    }
    const size_t equals = text.find('=');
    if (!inSection || equals == std::string_view::npos || !SameName(Trimmed(text.substr(0, equals)), key)) continue;
    const std::string value(Trimmed(text.substr(equals + 1)));
    return static_cast<UINT>(std::strtol(value.c_str(), nullptr, 10));
  }
  return fallbackValue;
}
