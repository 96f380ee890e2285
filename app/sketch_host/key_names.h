// Key names of the script (`key ESC`, `hold shift`) and their virtual keys.
#pragma once

#include <optional>
#include <string_view>

namespace sketch_host {

// ESC, DELETE, RETURN, TAB, SPACE, BACK, arrows, F1-F24, letters, digits,
// SHIFT, CTRL, ALT; case-insensitive.
std::optional<int> VirtualKeyOf(std::string_view name);

// The modifier of `hold`/`release`: shift, ctrl or alt.
std::optional<int> ModifierKeyOf(std::string_view name);

}  // namespace sketch_host
