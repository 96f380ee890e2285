// The style words and control kinds that dialog templates are written with:
// the standard window, dialog and control style values under their usual
// names, kept apart from the parser as the tables they are.
#pragma once

#include <optional>
#include <string_view>

#include "platform/win32/types.h"

namespace platform {

struct StyleWord {
  std::string_view name;
  DWORD value;
  // Non-zero for a choice within a type field (a button's kind, a combo
  // box's kind): the word replaces these bits instead of adding to them.
  DWORD typeMask;
};

struct ControlKind {
  std::string_view keyword;
  std::string_view className;
  DWORD style;  // added to the visible-child style every control has
};

inline constexpr DWORD kDialogDefaultStyle = 0x80000000u | 0x00C00000u | 0x00080000u | 0x80u;  // popup, caption, system menu, modal frame
inline constexpr DWORD kControlBaseStyle = 0x40000000u | 0x10000000u;                         // child, visible

std::optional<StyleWord> FindStyleWord(std::string_view name);
std::optional<ControlKind> FindControlKind(std::string_view keyword);

}  // namespace platform
