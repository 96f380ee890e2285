// Which sheets the views show: the working sheets or the background sheets.
// One pair of flags per loaded library, flipped by the sheet-view toggle and
// reported to the host's View menu without creating the toggle.
#pragma once

#include "framework/module/command_active.h"

struct SheetViewFlags {
  int workingShown = 0;
  int backgroundShown = 0;
  int firstUse = 1;
};

// The flags as they stand, without the first-use default.
SheetViewFlags& SheetViewState();
// The first reading or toggle shows the working sheets.
void SettleFirstUse(SheetViewFlags& flags);

// 3 (checked) when the state is asked for the toggle's command set and that
// entry is shown, else 1. The first state query shows the working sheets.
CommandActiveAnswer WorkingSheetsCommandActive;
CommandActiveAnswer BackgroundSheetsCommandActive;
