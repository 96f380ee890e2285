// The table of registered command-state answers.
#include "framework/command/command_state_table.h"

#include <cstring>
#include <vector>

namespace {

struct CommandStateEntry {
  CLSID commandSet;
  const char* name;
  CommandActiveAnswer* answer;
};

// Built on first use: registrations run in static initialisation, in the
// order of the source units.
std::vector<CommandStateEntry>& Entries() {
  static std::vector<CommandStateEntry> entries;
  return entries;
}

}  // namespace

CommandStateRegistration::CommandStateRegistration(const CLSID& commandSet, const char* name,
                                                   CommandActiveAnswer* answer) {
  Entries().push_back({commandSet, name, answer});
}

CommandActiveAnswer* FindCommandStateAnswer(const GUID& commandSet, const char* name) {
  if (name == nullptr) return nullptr;
  for (const CommandStateEntry& entry : Entries()) {
    if (entry.commandSet != commandSet) continue;
    if (entry.name == nullptr || std::strcmp(entry.name, name) == 0) return entry.answer;
  }
  return nullptr;
}
