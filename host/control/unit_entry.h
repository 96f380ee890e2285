// What the unit edit and the unit combo box share: a value shown in the
// user's units, the typed text read back, and the report to the parent.
#pragma once

#include <functional>
#include <string>

#include "platform/win32/window.h"

// The database value as the field shows it ("25.00 mm"); a local unit other
// than 0 stands in for the user's unit of that kind.
std::string FormatFieldValue(int kind, double databaseValue, int localUnit = 0);
// Return pressed in a field of kind: text the parser accepts goes to accept
// (which keeps and shows it), is selected and reported as entered; empty
// text is reported as withdrawn; refused text changes nothing.
void TakeFieldEntry(HWND window, int kind, const std::function<void(double)>& accept, int localUnit = 0);
