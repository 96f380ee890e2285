// Counts are read digit by digit: a sign, a letter or a blank is refused, and
// so is a number too long to be a count.
#include "profile/patterns/pattern_count.h"

#include <cmath>

#include "platform/win32/window.h"

namespace {

constexpr std::size_t kMostDigits = 4;

}  // namespace

bool ReadPatternCount(std::string_view text, LONG* count) {
  if (text.empty() || text.size() > kMostDigits) return false;
  LONG value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') return false;
    value = value * 10 + (digit - '0');
  }
  if (value < kFewestPatternCopies || value > kMostPatternCopies) return false;
  *count = value;
  return true;
}

bool TruncatePatternCount(double value, LONG* count) {
  const double whole = std::trunc(value);
  if (!(whole >= kFewestPatternCopies && whole <= kMostPatternCopies)) return false;
  *count = static_cast<LONG>(whole);
  return true;
}

std::string ControlText(HWND control) {
  char text[64] = {};
  if (control != nullptr) GetWindowText(control, text, static_cast<int>(sizeof text));
  return text;
}
