// The chain's switching letters: taken from their texts without reading past
// them, and matched in either case.
#include "placement/geometry/chain_letters.h"

namespace {

char UsableLetter(std::string_view text) {
  if (text.empty()) return 0;
  const unsigned char first = static_cast<unsigned char>(text.front());
  // A ribbon compares single bytes: a character of several bytes could never match.
  return first > ' ' && first < 0x7F ? static_cast<char>(first) : 0;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool Matches(char letter, WPARAM typed) {
  return letter != 0 && (typed == static_cast<WPARAM>(Upper(letter)) || typed == static_cast<WPARAM>(Lower(letter)));
}

}  // namespace

ChainLetters::ChainLetters(std::string_view lineText, std::string_view arcText)
    : line_(UsableLetter(lineText)), arc_(UsableLetter(arcText)) {}

std::string ChainLetters::Keys() const {
  std::string keys;
  for (const char letter : {line_, arc_}) {
    if (letter != 0) keys += {Upper(letter), Lower(letter)};
  }
  return keys;
}

ChainLetters::Child ChainLetters::ChildFor(WPARAM typed) const {
  if (Matches(arc_, typed)) return kArc;
  if (Matches(line_, typed)) return kLine;
  return kNone;
}
