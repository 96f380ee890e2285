// Formatting and reading a field's value through the host's units, and the
// report a field makes to its parent when the user entered or withdrew it.
#include "host/control/unit_entry.h"

#include <optional>

#include "host/control/control_messages.h"
#include "host/control/field_units.h"
#include "host/control/standard_controls.h"
#include "host/units/format.h"
#include "host/units/parse.h"
#include "platform/trace.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"

namespace {

units::UnitsSettings UnitsOfField(int kind, int localUnit) {
  units::UnitsSettings settings = FieldUnits();
  if (localUnit != 0) units::SetDefaultUnits(settings, kind, localUnit);
  return settings;
}

}  // namespace

std::string FormatFieldValue(int kind, double databaseValue, int localUnit) {
  std::string text;
  if (FAILED(units::FormatUnit(UnitsOfField(kind, localUnit), kind, databaseValue, &text))) text.clear();
  return text;
}

namespace {

// Empty text gives nullopt quietly; text the parser refuses gives nullopt with
// a beep and the refusal in the log, so that the user sees why nothing happened.
std::optional<double> ReadFieldEntry(HWND window, int kind, int localUnit) {
  const int length = GetWindowTextLength(window);
  if (length == 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  const units::ParsedQuantity parsed = units::ParseQuantity(UnitsOfField(kind, localUnit), kind, text);
  if (parsed.accepted) return parsed.databaseValue;
  platform::Trace("field", std::to_string(GetDlgCtrlID(window)) + " refused: " + parsed.refusal);
  MessageBeep(MB_ICONWARNING);
  return std::nullopt;
}

void ReportFieldEntry(HWND window, UINT report) {
  const HWND parent = GetParent(window);
  if (parent == nullptr) return;
  SendMessage(parent, report, static_cast<WPARAM>(GetDlgCtrlID(window)), reinterpret_cast<LPARAM>(window));
}

}  // namespace

void TakeFieldEntry(HWND window, int kind, const std::function<void(double)>& accept, int localUnit) {
  if (const auto entered = ReadFieldEntry(window, kind, localUnit)) {
    accept(*entered);
    SelectAllText(window);
    ReportFieldEntry(window, ZM_VALUE_ENTERED);
  } else if (GetWindowTextLength(window) == 0) {
    ReportFieldEntry(window, ZM_VALUE_WITHDRAWN);
  }
}
