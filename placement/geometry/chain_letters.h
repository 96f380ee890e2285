// The letters that switch the line-and-arc chain between drawing lines and
// drawing arcs when typed into a child's ribbon. Each letter comes from a
// locale text of its own; one whose text is missing or unusable is off.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/types.h"

class ChainLetters {
 public:
  enum Child : int { kNone = -1, kLine = 0, kArc = 1 };

  ChainLetters() = default;
  // The first character of each text, when it is a visible ASCII character.
  ChainLetters(std::string_view lineText, std::string_view arcText);

  // What the ribbon matches: the line letter in upper then lower case, then
  // the arc letter likewise; a letter that is off adds nothing.
  std::string Keys() const;
  // The child a typed character switches to; the arc letter is tried first.
  Child ChildFor(WPARAM typed) const;

 private:
  char line_ = 0;
  char arc_ = 0;
};
