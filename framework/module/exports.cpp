// The library's three exports: class objects, the unload question, and the
// command-state question of the host's menus, answered by whichever unit
// registered the command set and name.
#include "framework/command/command_state_table.h"
#include "framework/module/module_state.h"
#include "platform/com/export.h"
#include "platform/mfc/ole_factory.h"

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
  CommandActiveAnswer* answer = FindCommandStateAnswer(*commandSet, commandName);
  if (answer == nullptr) return kCommandNoState;
  return answer(a1, a2, queryState, commandSet, commandName, a6, a7, a8, a9);
}
