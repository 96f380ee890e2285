// The question the host asks a command library before it shows a menu entry
// of one of its toggle commands; which sheet the views show follows the
// answer for the sheet-view toggle's working-sheets entry, asked after
// every command.
#pragma once

#include "platform/com/guid.h"

namespace host {

// The library's ZDllCommandActive answer for entry `name` of the command set;
// 0 when the library has no such export (the entry is shown plain).
int AskMenuState(const CLSID& commandSet, const char* name);

// True while the toggle answers 1 (not checked) for the working-sheets
// entry; false when it answers otherwise or no toggle is registered.
bool BackgroundSheetsChosen();

}  // namespace host
