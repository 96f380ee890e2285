// The dialog statements: set a control, press a button or bring a page to
// the front in the next modal dialog, as a person would, and the log of
// what the dialog showed.
#include <string_view>
#include <vector>

#include "app/sketch_host/script_runner.h"
#include "host/control/control_messages.h"
#include "host/control/input_routing.h"
#include "host/control/standard_controls.h"
#include "host/zgrid/grid_window.h"
#include "platform/mfc/property_sheet.h"
#include "platform/trace.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"

namespace sketch_host {
namespace {

// A combo box's type bits: a drop-down list takes no typing.
constexpr LONG_PTR kComboTypeMask = 0x3;
constexpr LONG_PTR kDropDownList = 0x3;

bool IsRadioButton(HWND button) {
  const auto type = GetWindowLongPtr(button, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
}

// A grid's records cell by cell, as `dialog set` names them; the empty
// new-record row last is left out.
void TraceGrid(const ZGridWindow& grid, const std::string& name) {
  for (int row = 0; row + 1 < grid.GetRecordCount(); ++row) {
    for (int column = 0; column < grid.GetColumnCount(); ++column) {
      std::string text;
      grid.GetCellString(row, column, &text);
      platform::Trace("dialog", name + " " + std::to_string(row) + " " + std::to_string(column) + " = " + text);
    }
  }
}

// Each addressed control that holds a value: check boxes and radio buttons
// as 0 or 1, edits, combo boxes and list boxes by their (selected) text,
// grids by their cells.
void TraceControls(HWND page, UINT templateId) {
  for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    const int id = GetDlgCtrlID(child);
    if (id <= 0) continue;
    if (const ZGridWindow* grid = ZGridWindow::OfWindow(child)) {
      TraceGrid(*grid, std::to_string(templateId) + " " + std::to_string(id));
      continue;
    }
    std::string value;
    switch (StandardKindOf(child)) {
      case StandardKind::kButton:
        if (!KeepsCheckState(child)) continue;
        value = SendMessage(child, BM_GETCHECK, 0, 0) == BST_CHECKED ? "1" : "0";
        break;
      case StandardKind::kEdit:
      case StandardKind::kComboBox:
      case StandardKind::kListBox:
        value = ShownText(child);
        break;
      default:
        continue;
    }
    platform::Trace("dialog", std::to_string(templateId) + " " + std::to_string(id) + " = " + value);
  }
}

std::string ButtonName(int button) {
  switch (button) {
    case IDOK:
      return "OK";
    case IDCANCEL:
      return "CANCEL";
    case kSheetApplyButton:
      return "APPLY";
    default:
      return std::to_string(button);
  }
}

// A list takes the index of one of its entries, from 0; false when it has none.
bool PickEntry(HWND list, const std::string& value, BOOL (*pick)(HWND, int)) {
  long long index = 0;
  if (ParseWholeNumber(value, &index) && index >= 0 && index <= 0xFFFF && pick(list, static_cast<int>(index))) return true;
  platform::Trace("dialog", std::to_string(GetDlgCtrlID(list)) + " has no entry " + value);
  return false;
}

// value: ROW COLUMN TEXT, the text quoted when it is empty or has blanks
// at its ends.
void TypeIntoGrid(ZGridWindow& grid, int id, const std::string& value) {
  std::vector<std::string> words;
  long long row = 0;
  long long column = 0;
  if (!SplitQuotedWords(value, &words).empty() || words.size() < 3 || !ParseWholeNumber(words[0], &row) ||
      !ParseWholeNumber(words[1], &column)) {
    platform::Trace("dialog", std::to_string(id) + " takes ROW COLUMN TEXT");
    return;
  }
  std::string text = AfterWords(value, 2);
  if (words.size() == 3 && text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  if (row > 0xFFFF || column > 0xFFFF ||
      !grid.TypeIntoCell(static_cast<int>(row), static_cast<int>(column), text)) {
    platform::Trace("dialog", std::to_string(id) + " cell " + words[0] + " " + words[1] + " cannot be typed into");
  }
}

void SetControl(HWND control, const std::string& value) {
  if (ZGridWindow* grid = ZGridWindow::OfControl(control)) {
    TypeIntoGrid(*grid, GetDlgCtrlID(control), value);
    return;
  }
  switch (StandardKindOf(control)) {
    case StandardKind::kButton: {
      if (!KeepsCheckState(control)) return;
      // A person checks a radio button; it is unchecked by checking another.
      const bool radio = IsRadioButton(control);
      if (value != "1" && (radio || value != "0")) {
        platform::Trace("dialog", std::to_string(GetDlgCtrlID(control)) + (radio ? " takes 1" : " takes 0 or 1"));
        return;
      }
      if ((SendMessage(control, BM_GETCHECK, 0, 0) == BST_CHECKED) != (value == "1")) ClickButton(control);
      return;
    }
    case StandardKind::kListBox:
      PickEntry(control, value, &PickListBoxEntry);
      return;
    case StandardKind::kComboBox:
      if ((GetWindowLongPtr(control, GWL_STYLE) & kComboTypeMask) == kDropDownList) {
        // A mouse pick closes the list after choosing: owners that act on
        // the close-up hear it too.
        if (PickEntry(control, value, &PickComboBoxEntry)) {
          SendMessage(GetParent(control), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), CBN_CLOSEUP),
                      reinterpret_cast<LPARAM>(control));
        }
        return;
      }
      [[fallthrough]];
    default:
      // A person cannot type into a field that only shows a value.
      if (StandardKindOf(control) == StandardKind::kEdit && (GetWindowLongPtr(control, GWL_STYLE) & ES_READONLY) != 0) {
        platform::Trace("dialog", std::to_string(GetDlgCtrlID(control)) + " is read-only");
        return;
      }
      // Click in, select what it shows, type over it, enter it where the
      // field takes Return itself (a unit field), and leave the field.
      SetFocus(control);
      SelectAllText(control);
      TypeCharacters(value, control);
      if ((SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS) != 0) {
        DeliverInput(control, WM_KEYDOWN, VK_RETURN, 1);
        DeliverInput(control, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC0000001u));
      }
      SetFocus(GetParent(control));
      return;
  }
}

}  // namespace

ScriptDialogDriver::ScriptDialogDriver() { platform::SetModalDriver(this); }

ScriptDialogDriver::~ScriptDialogDriver() {
  if (platform::GetModalDriver() == this) platform::SetModalDriver(nullptr);
}

void ScriptDialogDriver::Opened(platform::ModalWindow& window, int page) {
  platform::Trace("dialog", "open " + window.Caption() + " (page " + std::to_string(page) + ")");
}

void ScriptDialogDriver::Drive(platform::ModalWindow& window) {
  while (window.IsOpen() && !queued_.empty()) {
    const Step step = queued_.front();
    queued_.pop_front();
    Play(window, step);
  }
}

void ScriptDialogDriver::Play(platform::ModalWindow& window, const Step& step) {
  if (step.kind == StepKind::kPage) {
    if (!window.ShowPage(step.target)) platform::Trace("dialog", "page " + std::to_string(step.target) + " not shown");
    return;
  }
  const HWND control = window.ShowControl(step.target);
  if (control == nullptr) {
    platform::Trace("dialog", "no control " + ButtonName(step.target));
  } else if (step.kind == StepKind::kPress) {
    if (IsWindowEnabled(control)) {
      ClickButton(control);
    } else {
      platform::Trace("dialog", ButtonName(step.target) + " disabled");
    }
  } else {
    SetControl(control, step.value);
  }
}

void ScriptDialogDriver::PageShown(HWND page, UINT templateId) { TraceControls(page, templateId); }

void ScriptDialogDriver::PageTaken(HWND page, UINT templateId) { TraceControls(page, templateId); }

void ScriptDialogDriver::Closed(platform::ModalWindow&, int button) {
  platform::Trace("dialog", "close " + ButtonName(button));
}

std::string ScriptRunner::Dialog(const Statement& statement) {
  const std::string& verb = statement.words[0];
  const std::string& target = statement.words[1];
  long long number = 0;
  const bool numbered = ParseWholeNumber(target, &number) && number >= 0 && number <= 0xFFFF;
  ScriptDialogDriver::Step step{};
  if (verb == "press") {
    if (statement.words.size() != 2) return "expected: dialog press OK|CANCEL|APPLY|BUTTON";
    int button = static_cast<int>(number);
    if (target == "OK") {
      button = IDOK;
    } else if (target == "CANCEL") {
      button = IDCANCEL;
    } else if (target == "APPLY") {
      button = kSheetApplyButton;
    } else if (!numbered || number == 0) {
      return "'" + target + "' is not OK, CANCEL, APPLY or a button id";
    }
    step = {ScriptDialogDriver::StepKind::kPress, button, {}};
  } else if (verb == "page") {
    if (statement.words.size() != 2 || !numbered) return "expected: dialog page N (N from 0)";
    step = {ScriptDialogDriver::StepKind::kPage, static_cast<int>(number), {}};
  } else if (verb == "set") {
    if (statement.words.size() < 3 || !numbered || number == 0) {
      return "expected: dialog set CONTROL VALUE or dialog set CONTROL ROW COLUMN TEXT";
    }
    step = {ScriptDialogDriver::StepKind::kSet, static_cast<int>(number), AfterWords(statement.rest, 2)};
  } else {
    return "expected: dialog set CONTROL VALUE, dialog press OK|CANCEL|APPLY|BUTTON or dialog page N";
  }
  // A modeless dialog already shown takes the statement at once.
  if (platform::ModalWindow* shown = platform::ShownModelessDialog()) {
    dialogs_.PlayNow(*shown, step);
  } else {
    dialogs_.Queue(std::move(step));
  }
  return {};
}

}  // namespace sketch_host
