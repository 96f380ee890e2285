// Calling a command library's ZDllCommandActive export, found through the
// registry by class identifier, as the host's menus do.
#include "host/zengine/menu_state_question.h"

#include <cstdint>

#include "host/comkit/create_instance.h"
#include "platform/com/progid.h"

namespace host {
namespace {

using CommandActiveFunction = int (*)(std::intptr_t, std::intptr_t, std::intptr_t, const GUID*, const char*,
                                      std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);
// Nonzero third argument: the host asks for the entry's state.
constexpr std::intptr_t kAskState = 1;
// An entry offered but not checked (3 is checked, 0 no state).
constexpr int kEntryUnchecked = 1;

}  // namespace

int AskMenuState(const CLSID& commandSet, const char* name) {
  const auto ask = reinterpret_cast<CommandActiveFunction>(ClassLibraryExport(commandSet, "ZDllCommandActive"));
  return ask != nullptr ? ask(0, 0, kAskState, &commandSet, name, 0, 0, 0, 0) : 0;
}

bool BackgroundSheetsChosen() {
  CLSID toggle;
  if (FAILED(CLSIDFromProgID(u"SheetsTypeToggle", &toggle))) return false;
  // The working sheets' entry is unchecked while the background sheet shows.
  return AskMenuState(toggle, "VIEW_WKG_SHTS") == kEntryUnchecked;
}

}  // namespace host
