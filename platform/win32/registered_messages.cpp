// The process-wide table of message names.
#include "platform/win32/registered_messages.h"

#include <map>
#include <string>

namespace {
constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;
}  // namespace

UINT RegisterWindowMessage(const char* name) {
  if (name == nullptr || name[0] == '\0') return 0;
  static std::map<std::string, UINT> numbers;
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (const auto found = numbers.find(folded); found != numbers.end()) return found->second;
  const UINT number = kFirstRegistered + static_cast<UINT>(numbers.size());
  if (number > kLastRegistered) return 0;
  numbers.emplace(std::move(folded), number);
  return number;
}
