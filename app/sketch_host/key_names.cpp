// The table of key names the script understands.
#include "app/sketch_host/key_names.h"

#include <cctype>
#include <string>

#include "platform/win32/messages.h"

namespace sketch_host {
namespace {

// Turns key names from the script into virtual key codes. Names are upper-cased first, so the
// table and the comparisons need only capitals. The general lookup tries the table, then single
// letters and digits, then function keys, while the modifier lookup accepts just three names. Both
// return an empty optional for an unknown name.
struct NamedKey {
  std::string_view name;
  int key;
};

constexpr NamedKey kNamedKeys[] = {
    {"ESC", VK_ESCAPE},     {"ESCAPE", VK_ESCAPE}, {"DELETE", VK_DELETE}, {"DEL", VK_DELETE},
    {"RETURN", VK_RETURN},  {"ENTER", VK_RETURN},  {"TAB", VK_TAB},       {"SPACE", VK_SPACE},
    {"BACK", VK_BACK},      {"BACKSPACE", VK_BACK}, {"LEFT", VK_LEFT},    {"RIGHT", VK_RIGHT},
    {"UP", VK_UP},          {"DOWN", VK_DOWN},     {"HOME", VK_HOME},     {"END", VK_END},
    {"SHIFT", VK_SHIFT},    {"CTRL", VK_CONTROL},  {"ALT", VK_MENU},
};

std::string Upper(std::string_view text) {
  std::string upper(text);
  // The unsigned cast matters because toupper is undefined for negative char values.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

}  // namespace

std::optional<int> VirtualKeyOf(std::string_view name) {
  const std::string upper = Upper(name);
  for (const NamedKey& named : kNamedKeys) {
    if (named.name == upper) return named.key;
  }
  // Virtual key codes of letters and digits equal their capital ASCII codes, so a gives 0x41. A
  // lone F ends here as a letter.
  if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0]))) return upper[0];
  if (upper.size() >= 2 && upper[0] == 'F') {
    int number = 0;
    for (std::size_t i = 1; i < upper.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(upper[i]))) return std::nullopt;
      number = number * 10 + (upper[i] - '0');
      // Checking inside the loop keeps a long run of digits from overflowing the number.
      if (number > 24) return std::nullopt;
    }
    // F5 gives VK_F1 + 4; F0 falls through and is refused.
    if (number >= 1) return VK_F1 + number - 1;
  }
  return std::nullopt;
}

std::optional<int> ModifierKeyOf(std::string_view name) {
  const std::string upper = Upper(name);
  if (upper == "SHIFT") return VK_SHIFT;
  if (upper == "CTRL") return VK_CONTROL;
  if (upper == "ALT") return VK_MENU;
  return std::nullopt;
}

}  // namespace sketch_host
