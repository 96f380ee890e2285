// The property command's search: the first selected element's property-like
// classes in order, each taken only when every other selected element lists
// it too, tried through the environment's pairs and then the class's entry.
#include "editing/property_command.h"

#include <algorithm>
#include <vector>

#include "catalogue/class_ids.h"
#include "editing/property_registry.h"
#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/modify/selected_elements.h"
#include "host/basekit/fatal_error.h"
#include "host/comkit/create_instance.h"
#include "host/zengine/iz_command.h"
#include "host/zengine/iz_command_manager.h"

IMPLEMENT_DYNCREATE(PropertyCmd, ZMsgTarget)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_PropertyCmd, RUNTIME_CLASS(PropertyCmd)};

constexpr int kReportLine = 760;
constexpr LONG kStartFlags = 3;
constexpr int kEnvironmentNameLength = 1024;

bool Lists(const std::vector<CLSID>& classes, const CLSID& clsid) {
  return std::ranges::find(classes, clsid) != classes.end();
}

}  // namespace

HRESULT CreatePropertyCommand(const CLSID* commandClass, IZCommand** command) {
  if (commandClass == nullptr || command == nullptr) return E_INVALIDARG;
  *command = nullptr;
  // A registry entry may name any class: only the system's own commands are made.
  HRESULT result = REGDB_E_CLASSNOTREG;
  if (*catalogue::ProgIdOf(*commandClass) != '\0') {
    result = ZCoCreateInstance(*commandClass, nullptr, CLSCTX_INPROC_SERVER, IZCommand::iid,
                               reinterpret_cast<void**>(command));
  }
  if (FAILED(result)) {
    *command = nullptr;
    RCfatalerr(*commandClass, 1, result, "PROPCMD", kReportLine);
  }
  return result;
}

HRESULT PropertyCmd::Activate(LONG flags) {
  ZMsgTarget::Activate(flags);
  // Resumed after the properties command it started (no start bits): the search is done.
  if ((flags & kStartFlags) == 0) return S_OK;
  CLSID commandClass{};
  IZCommand* command = nullptr;
  const HRESULT result = FindPropertyCommand(&commandClass, &command);
  // Without a command nothing is asked of the manager: it ends a one-shot command itself, and a
  // stop asked for now would reach whatever command runs after this one.
  if (command != nullptr) {
    if (commandManager_ != nullptr) commandManager_->StartCommand(command, &commandClass, 0);
    command->Release();
  }
  return result;
}

HRESULT PropertyCmd::GetInfo(LONG* kind, LONG* other) { return AnswerCommandInfo(kOneShotCommandInfo, kind, other); }

HRESULT PropertyCmd::FindPropertyCommand(CLSID* commandClass, IZCommand** command) {
  if (commandClass == nullptr || command == nullptr) return E_INVALIDARG;
  *command = nullptr;
  // Each selected element's property-like classes; a later element that cannot tell its own lists none.
  std::vector<std::vector<CLSID>> lists;
  HRESULT result = ForEachSelected(selectSet_, [&lists](IUnknown* element) {
    std::vector<CLSID> classes;
    const HRESULT read = GetPropertyLikeClasses(element, &classes);
    if (FAILED(read) && lists.empty()) return read;
    lists.push_back(std::move(classes));
    return S_OK;
  });
  if (FAILED(result)) return result;
  if (lists.empty() || lists.front().empty()) return S_FALSE;

  char environment[kEnvironmentNameLength] = {};
  GetViewEnvironmentName(view_, kEnvironmentNameLength, environment);
  std::vector<PropertyCommandPair> table;
  result = ReadAltPropertyTable(environment, &table);
  if (FAILED(result)) return result;

  const auto created = [&](const CLSID& candidate) {
    if (FAILED(CreatePropertyCommand(&candidate, command))) return false;
    *commandClass = candidate;
    return true;
  };
  for (const CLSID& clsid : lists.front()) {
    if (!std::all_of(lists.begin() + 1, lists.end(), [&clsid](const auto& other) { return Lists(other, clsid); })) {
      continue;
    }
    for (const PropertyCommandPair& pair : table) {
      if (pair.elementClass == clsid && created(pair.commandClass)) return S_OK;
    }
    CLSID own{};
    if (ReadClassPropertyCommand(&clsid, &own) == S_OK && created(own)) return S_OK;
  }
  return S_FALSE;
}
