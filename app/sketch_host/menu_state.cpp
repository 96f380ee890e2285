// The menustate statement: the question the host asks a command library
// before it shows a menu entry of one of its toggle commands, and the answer.
#include <cstdint>

#include "app/sketch_host/script_runner.h"
#include "host/comkit/create_instance.h"
#include "platform/com/bstr.h"
#include "platform/com/progid.h"
#include "platform/trace.h"

namespace sketch_host {
namespace {

using CommandActiveFunction = int (*)(std::intptr_t, std::intptr_t, std::intptr_t, const GUID*, const char*,
                                      std::intptr_t, std::intptr_t, std::intptr_t, std::intptr_t);

// Nonzero third argument: the host asks for the entry's state.
constexpr std::intptr_t kAskState = 1;

}  // namespace

std::string ScriptRunner::MenuState(const Statement& statement) {
  const std::string& name = statement.words[0];
  CLSID clsid;
  if (auto parsed = ParseGuid(name)) {
    clsid = *parsed;
  } else if (FAILED(CLSIDFromProgID(platform::Utf8ToUtf16(name).c_str(), &clsid))) {
    return "no class is registered as '" + name + "'";
  }
  const auto ask = reinterpret_cast<CommandActiveFunction>(host::ClassLibraryExport(clsid, "ZDllCommandActive"));
  // A library without the export has no state to give: the host shows the entry plain.
  const int answer = ask != nullptr ? ask(0, 0, kAskState, &clsid, statement.words[1].c_str(), 0, 0, 0, 0) : 0;
  platform::Trace("menustate", name + " " + statement.words[1] + " = " + std::to_string(answer));
  return {};
}

}  // namespace sketch_host
