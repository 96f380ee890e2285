// The library's three exports: class objects, the unload question, and the
// command-state question of the host's menus.
#include <cstring>

#include "catalogue/class_ids.h"
#include "framework/module/command_active.h"
#include "framework/module/sketch_module.h"
#include "platform/com/export.h"
#include "platform/mfc/ole_factory.h"
#include "sheets/sheet_view_state.h"

namespace {

// Toggle commands whose state this library reports, by command set and name.
struct CommandStateEntry {
  const CLSID* commandSet;
  const char* name;
  CommandActiveAnswer* answer;
};

constexpr CommandStateEntry kCommandStates[] = {
    {&catalogue::CLSID_SheetViewMenuToggle, "VIEW_WKG_SHTS", &WorkingSheetsCommandActive},
    {&catalogue::CLSID_SheetViewMenuToggle, "VIEW_BKGRD_SHTS", &BackgroundSheetsCommandActive},
};

}  // namespace

COMPONENT_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  AfxModuleStateScope scope(SketchModuleState());
  return AfxDllGetClassObject(clsid, riid, object);
}

COMPONENT_EXPORT HRESULT DllCanUnloadNow() {
  AfxModuleStateScope scope(SketchModuleState());
  return AfxDllCanUnloadNow();
}

COMPONENT_EXPORT int ZDllCommandActive(std::intptr_t a1, std::intptr_t a2, std::intptr_t queryState, const GUID* commandSet,
                                 const char* commandName, std::intptr_t a6, std::intptr_t a7, std::intptr_t a8,
                                 std::intptr_t a9) {
  if (commandSet == nullptr) return kCommandNoState;
  for (const CommandStateEntry& entry : kCommandStates) {
    if (*entry.commandSet != *commandSet) continue;
    if (commandName == nullptr || std::strcmp(entry.name, commandName) != 0) continue;
    return entry.answer(a1, a2, queryState, commandSet, commandName, a6, a7, a8, a9);
  }
  return kCommandNoState;
}
