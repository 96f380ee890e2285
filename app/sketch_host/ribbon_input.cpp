// The ribbon statements: a value typed into a field of a shown ribbon, a
// field's value withdrawn, or one of its buttons clicked, as a person at the
// host does it, and what the ribbon then shows written to the log.
#include <charconv>
#include <string>
#include <string_view>

#include "app/sketch_host/script_runner.h"
#include "host/control/button.h"
#include "host/control/control_messages.h"
#include "host/control/input_routing.h"
#include "host/control/standard_controls.h"
#include "host/control/value_set.h"
#include "host/framekit/ribbon_bar.h"
#include "platform/com/bstr.h"
#include "platform/trace.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"

namespace sketch_host {
namespace {

constexpr WPARAM kBackspace = 0x08;

// The field or button of that id in a section the ribbon bar shows, or the
// reason there is none.
std::string ShownRibbonControl(const std::string& word, const char* noun, HWND* field) {
  int id = 0;
  const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), id);
  if (error != std::errc() || stop != word.data() + word.size() || id <= 0) {
    return "'" + word + "' is not a control id";
  }
  for (ZDialogBar* bar : MainFrameBars()) {
    if (!IsWindowVisible(bar->GetSafeHwnd())) continue;
    for (ZSectionDlg* section : bar->Sections()) {
      *field = section->GetDlgItem(id);
      if (*field != nullptr && IsWindowVisible(*field)) return {};
    }
  }
  return std::string("no ribbon shown has a ") + noun + " " + word;
}


void TraceShown(HWND field) { platform::Trace("ribbon", std::to_string(GetDlgCtrlID(field)) + " = " + ShownText(field)); }

bool IsButton(HWND window) {
  char name[32] = {};
  GetClassName(window, name, static_cast<int>(sizeof name));
  return std::string_view(name) == "Button" || std::string_view(name) == "ZButton";
}

// A shown value set's item by its index from 0, as a click on its picture.
std::string ChooseInValueSet(ZPelnValueSet& valueSet, const Statement& statement) {
  const std::string value = AfterWords(statement.rest, 1);
  int index = -1;
  const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), index);
  if (error != std::errc() || stop != value.data() + value.size() || !valueSet.PickItem(index)) {
    return "control " + statement.words[0] + " offers no entry '" + value + "' (an index from 0)";
  }
  platform::Trace("ribbon", statement.words[0] + " = " + value);
  return {};
}

}  // namespace

bool KeepsCheckState(HWND button) {
  if (const auto* host = dynamic_cast<const ZButton*>(CWnd::FromHandlePermanent(button))) {
    return host->GetButtonStyle() == ZButton::kStateButton;
  }
  switch (GetWindowLongPtr(button, GWL_STYLE) & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return true;
    default:
      return false;
  }
}

void ClickButton(HWND button) {
  DeliverInput(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  DeliverInput(button, WM_LBUTTONUP, 0, 0);
}

void TypeCharacters(const std::string& text, HWND field) {
  const std::u16string units = platform::Utf8ToUtf16(text);
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t character = units[i];
    if (character >= 0xD800 && character < 0xDC00 && i + 1 < units.size()) {
      character = 0x10000 + ((character - 0xD800) << 10) + (units[++i] - 0xDC00);
    }
    const HWND target = GetFocus() != nullptr ? GetFocus() : field;
    DeliverInput(target, WM_CHAR, static_cast<WPARAM>(character), 1);
  }
}

std::string ScriptRunner::Press(const Statement& statement) {
  HWND button = nullptr;
  if (std::string error = ShownRibbonControl(statement.words[0], "control", &button); !error.empty()) return error;
  if (!IsButton(button)) return "control " + statement.words[0] + " is not a button";
  const std::string id = std::to_string(GetDlgCtrlID(button));
  if (!IsWindowEnabled(button)) {
    platform::Trace("ribbon", id + " disabled");
    return {};
  }
  ClickButton(button);
  // A click may close the ribbon that held the button.
  if (IsWindow(button) && KeepsCheckState(button)) {
    platform::Trace("ribbon", id + (SendMessage(button, BM_GETCHECK, 0, 0) == BST_CHECKED ? " = checked" : " = unchecked"));
  } else {
    platform::Trace("ribbon", id + " = pressed");
  }
  return {};
}

std::string ScriptRunner::Choose(const Statement& statement) {
  HWND control = nullptr;
  if (std::string error = ShownRibbonControl(statement.words[0], "control", &control); !error.empty()) return error;
  // A button that opens a drop-down is clicked only to pick in it.
  if (IsButton(control) && (GetWindowLongPtr(control, GWL_STYLE) & BS_TYPEMASK) == BS_SPLITBUTTON) {
    return ChooseInDropdown(control, statement);
  }
  if (auto* valueSet = dynamic_cast<ZPelnValueSet*>(CWnd::FromHandlePermanent(control))) {
    return ChooseInValueSet(*valueSet, statement);
  }
  const StandardKind kind = StandardKindOf(control);
  if (kind != StandardKind::kComboBox && kind != StandardKind::kListBox) {
    return "control " + statement.words[0] + " has no list to choose from";
  }
  const bool listBox = kind == StandardKind::kListBox;
  const std::string wanted = AfterWords(statement.rest, 1);
  const LRESULT index = SendMessage(control, listBox ? LB_FINDSTRINGEXACT : CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(wanted.c_str()));
  if (index == CB_ERR) return "control " + statement.words[0] + " does not offer '" + wanted + "'";
  // The entry is clicked (in a combo box, in the list opened under the
  // pointer): the control has the focus.
  SetFocus(control);
  if (listBox) {
    PickListBoxEntry(control, static_cast<int>(index));
  } else {
    PickComboBoxEntry(control, static_cast<int>(index));
  }
  TraceShown(control);
  return {};
}

std::string ScriptRunner::KeyIn(const Statement& statement) {
  HWND field = nullptr;
  if (std::string error = ShownRibbonControl(statement.words[0], "field", &field); !error.empty()) return error;
  // Click into the field and select what it shows, so that the typing replaces it.
  SetFocus(field);
  SelectAllText(field);
  TypeCharacters(AfterWords(statement.rest, 1), field);
  PressKey(VK_RETURN, true);
  PressKey(VK_RETURN, false);
  TraceShown(field);
  return {};
}

std::string ScriptRunner::Withdraw(const Statement& statement) {
  HWND field = nullptr;
  if (std::string error = ShownRibbonControl(statement.words[0], "field", &field); !error.empty()) return error;
  SetFocus(field);
  SelectAllText(field);
  DeliverInput(field, WM_CHAR, kBackspace, 1);
  PressKey(VK_RETURN, true);
  PressKey(VK_RETURN, false);
  TraceShown(field);
  return {};
}

}  // namespace sketch_host
