// The toggle commands whose menu state the library reports, each registered
// by the unit that answers it while the library loads, so the command-state
// export finds every answer without knowing the commands.
#pragma once

#include "framework/module/command_active.h"

// Defined at namespace scope in the answering unit's source file:
//   const CommandStateRegistration state{catalogue::CLSID_SheetViewMenuToggle, "VIEW_WKG_SHTS",
//                                        &WorkingSheetsCommandActive};
// A null name answers every name of the command set.
class CommandStateRegistration {
 public:
  CommandStateRegistration(const CLSID& commandSet, const char* name, CommandActiveAnswer* answer);
};

// The answer registered for the command set and the name (compared
// case-sensitively); null when none is.
CommandActiveAnswer* FindCommandStateAnswer(const GUID& commandSet, const char* name);
