// The sheet-view flags and the two menu-state answers, registered for the
// host's View menu.
#include "sheets/sheet_view_state.h"

#include "catalogue/class_ids.h"
#include "framework/command/command_state_table.h"

namespace {

// Reads the flags for a state query; the first query settles the default.
const SheetViewFlags* QueriedState(std::intptr_t queryState, const GUID* commandSet) {
  // These checks come before the flags are touched, so a query without state or for another
  // command set leaves the first-use default unsettled and gets the plain "available" answer.
  if (queryState == 0 || commandSet == nullptr || *commandSet != catalogue::CLSID_SheetViewMenuToggle) return nullptr;
  SheetViewFlags& flags = SheetViewState();
  SettleFirstUse(flags);
  return &flags;
}

// The name must stay the same text that SheetViewMenuToggle::Initialize compares its argument
// with.
const CommandStateRegistration g_workingSheetsState{catalogue::CLSID_SheetViewMenuToggle, "VIEW_WKG_SHTS",
                                                    &WorkingSheetsCommandActive};
const CommandStateRegistration g_backgroundSheetsState{catalogue::CLSID_SheetViewMenuToggle, "VIEW_BKGRD_SHTS",
                                                       &BackgroundSheetsCommandActive};

}  // namespace

SheetViewFlags& SheetViewState() {
  // Built on the first call, so menu queries and the toggle share one pair of flags.
  static SheetViewFlags flags;
  return flags;
}

void SettleFirstUse(SheetViewFlags& flags) {
  // Later calls change nothing; otherwise each menu query would undo the user's last toggle.
  if (flags.firstUse == 0) return;
  flags.workingShown = 1;
  flags.backgroundShown = 0;
  flags.firstUse = 0;
}

int WorkingSheetsCommandActive(std::intptr_t, std::intptr_t, std::intptr_t queryState, const GUID* commandSet,
                               const char*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
  const SheetViewFlags* flags = QueriedState(queryState, commandSet);
  return flags != nullptr && flags->workingShown == 1 ? kCommandChecked : kCommandAvailable;
}

int BackgroundSheetsCommandActive(std::intptr_t, std::intptr_t, std::intptr_t queryState, const GUID* commandSet,
                                  const char*, std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t) {
  const SheetViewFlags* flags = QueriedState(queryState, commandSet);
  // Testing workingShown is enough here: the default and each toggle leave the two flags opposite,
  // so 0 means the background sheets are shown.
  return flags != nullptr && flags->workingShown == 0 ? kCommandChecked : kCommandAvailable;
}
