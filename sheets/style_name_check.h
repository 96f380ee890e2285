// ValidateStyleName: whether the line-style sheet may take a name, with the
// message that tells the user why not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/types.h"

inline constexpr int kLongestStyleName = 253;

// 0 when the name may be used; else the string resource that says why, or
// kStyleNameEmpty, whose text is held in code. Taken names compare exactly.
inline constexpr int kStyleNameEmpty = -1;
int StyleNameRefusal(std::string_view name, const std::vector<std::string_view>& taken);

// 1 when the name may be used; else the reason in a message box owned by
// owner and 0.
int ValidateStyleName(HWND owner, std::string_view name, const std::vector<std::string>& taken);

// The text of a combo box's entry; empty outside its list.
std::string ComboBoxEntryText(HWND combo, int index);
