// The copy counts the pattern commands take from their ribbons: a whole
// number from 1 to 1000, so that a feature is never asked for no copies or
// for more than it can make.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/types.h"

inline constexpr LONG kFewestPatternCopies = 1;
inline constexpr LONG kMostPatternCopies = 1000;

// True with *count set when the text is such a number, digits only.
bool ReadPatternCount(std::string_view text, LONG* count);
// True with *count set when the value, cut to a whole number toward zero, is such a number.
bool TruncatePatternCount(double value, LONG* count);
// The text of the ribbon control, or empty when it has none.
std::string ControlText(HWND control);
