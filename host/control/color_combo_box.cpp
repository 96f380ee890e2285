// The colour combo box: the standard colours by name, and any other colour
// as an entry named by its red, green and blue parts.
#include "host/control/color_combo_box.h"

#include <string>

// Keeps a colour for each list entry. FillList adds a name and its colour in the same step, and
// SetCurrentColor does so for an unlisted colour, so an entry's index in the list is also its
// index in colors_. Both accessors call EnsureListed before they use that pairing.
DEFINE_RUNTIME_CLASS(ZColorComboBox, ZListedComboBox, nullptr)

namespace {

struct NamedColor {
  const char* name;
  COLORREF color;
};

constexpr NamedColor kStandardColors[] = {
    {"Black", RGB(0, 0, 0)},     {"Red", RGB(255, 0, 0)},      {"Green", RGB(0, 255, 0)},
    {"Blue", RGB(0, 0, 255)},    {"Yellow", RGB(255, 255, 0)}, {"Magenta", RGB(255, 0, 255)},
    {"Cyan", RGB(0, 255, 255)},  {"White", RGB(255, 255, 255)}, {"Grey", RGB(128, 128, 128)},
};

}  // namespace

void ZColorComboBox::FillList() {
  for (const NamedColor& named : kStandardColors) {
    AddEntry(named.name);
    colors_.push_back(named.color);
  }
}

COLORREF ZColorComboBox::GetCurrentColor() {
  EnsureListed();
  const int index = Selected();
  return index >= 0 && static_cast<std::size_t>(index) < colors_.size() ? colors_[static_cast<std::size_t>(index)]
                                                                         : kNoColor;
}

void ZColorComboBox::SetCurrentColor(COLORREF color) {
  EnsureListed();
  if (m_hWnd == nullptr) return;
  // White is 0x00FFFFFF, so kNoColor, with its top byte set, never stands for it.
  if (color == kNoColor) {
    Select(-1);
    return;
  }
  for (std::size_t i = 0; i < colors_.size(); ++i) {
    if (colors_[i] == color) {
      Select(static_cast<int>(i));
      return;
    }
  }
  // RGB(10, 20, 30) is listed as "RGB 10 20 30". Setting it again finds it in the loop above, so
  // it gets no second entry.
  const std::string name = "RGB " + std::to_string(GetRValue(color)) + " " + std::to_string(GetGValue(color)) + " " +
                           std::to_string(GetBValue(color));
  colors_.push_back(color);
  Select(AddEntry(name.c_str()));
}
