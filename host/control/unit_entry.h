// What the unit edit and the unit combo box share: a value shown in the
// user's units, the typed text read back, and the report to the parent.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/window.h"

// The database value as the field shows it ("25.00 mm").
std::string FormatFieldValue(int kind, double databaseValue);
// The window's text read as a value of kind, in database units. Empty text
// gives nullopt quietly; text the parser refuses gives nullopt with a beep
// and the refusal in the log, so that the user sees why nothing happened.
std::optional<double> ReadFieldEntry(HWND window, int kind);
// ZM_VALUE_ENTERED or ZM_VALUE_WITHDRAWN to the parent: wParam = the
// window's id, lParam = the window.
void ReportFieldEntry(HWND window, UINT report);
