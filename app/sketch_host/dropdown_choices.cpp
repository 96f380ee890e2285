// `choose` on a drop-down button of a shown ribbon: the button is clicked,
// then the open picker's entry is picked as the mouse does, a colour by its
// R,G,B and the line style and weight pickers by the entry's index.
#include <charconv>
#include <string>

#include "app/sketch_host/script_runner.h"
#include "host/control/color_picker.h"
#include "host/control/style_dropdown.h"
#include "host/control/weight_dropdown.h"
#include "platform/trace.h"
#include "platform/win32/window.h"

namespace sketch_host {
namespace {

bool ParseByte(std::string_view text, BYTE* value) {
  int number = -1;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || stop != text.data() + text.size() || number < 0 || number > 255) return false;
  *value = static_cast<BYTE>(number);
  return true;
}

bool ParseColour(const std::string& text, COLORREF* colour) {
  const std::size_t first = text.find(',');
  const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  if (second == std::string::npos) return false;
  BYTE red = 0, green = 0, blue = 0;
  const std::string_view all(text);
  if (!ParseByte(all.substr(0, first), &red) || !ParseByte(all.substr(first + 1, second - first - 1), &green) ||
      !ParseByte(all.substr(second + 1), &blue)) {
    return false;
  }
  *colour = RGB(red, green, blue);
  return true;
}

BOOL FindOpenDropdown(HWND window, LPARAM found) {
  auto* dropdown = dynamic_cast<ZDropdown*>(CWnd::FromHandlePermanent(window));
  if (dropdown == nullptr || !dropdown->IsDroppedDown()) return TRUE;
  *reinterpret_cast<ZDropdown**>(found) = dropdown;
  return FALSE;
}

// The picker's pick of the value, or the reason it is not one it offers.
std::string Pick(ZDropdown& dropdown, const std::string& control, const std::string& value) {
  if (auto* colours = dynamic_cast<ZColorPicker*>(&dropdown)) {
    COLORREF colour = 0;
    if (!ParseColour(value, &colour)) return "control " + control + " takes a colour as R,G,B (0 to 255 each)";
    colours->PickColor(colour);
    return {};
  }
  int index = -1;
  const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), index);
  const bool isIndex = error == std::errc() && stop == value.data() + value.size();
  BOOL picked = FALSE;
  if (auto* styles = dynamic_cast<ZStyleDropdown*>(&dropdown); styles != nullptr && isIndex) {
    picked = styles->PickIndex(index);
  } else if (auto* weights = dynamic_cast<ZWeightDropdown*>(&dropdown); weights != nullptr && isIndex) {
    picked = weights->PickIndex(index);
  }
  return picked ? std::string() : "control " + control + " offers no entry '" + value + "' (an index from 0)";
}

}  // namespace

std::string ScriptRunner::ChooseInDropdown(HWND button, const Statement& statement) {
  ClickButton(button);
  ZDropdown* dropdown = nullptr;
  EnumChildWindows(GetParent(button), FindOpenDropdown, reinterpret_cast<LPARAM>(&dropdown));
  if (dropdown == nullptr) return "control " + statement.words[0] + " opens no drop-down";
  const std::string value = AfterWords(statement.rest, 1);
  std::string error = Pick(*dropdown, statement.words[0], value);
  // A refused value closes the picker with nothing chosen.
  if (!error.empty()) {
    ShowWindow(dropdown->GetSafeHwnd(), SW_HIDE);
    return error;
  }
  platform::Trace("ribbon", statement.words[0] + " = " + value);
  return {};
}

}  // namespace sketch_host
