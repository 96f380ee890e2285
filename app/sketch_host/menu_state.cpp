// The menustate statement: the question the host asks a command library
// before it shows a menu entry of one of its toggle commands, and the answer.
#include "app/sketch_host/script_runner.h"
#include "host/zengine/menu_state_question.h"
#include "platform/com/bstr.h"
#include "platform/com/progid.h"
#include "platform/trace.h"

namespace sketch_host {

std::string ScriptRunner::MenuState(const Statement& statement) {
  const std::string& name = statement.words[0];
  CLSID clsid;
  if (auto parsed = ParseGuid(name)) {
    clsid = *parsed;
  } else if (FAILED(CLSIDFromProgID(platform::Utf8ToUtf16(name).c_str(), &clsid))) {
    return "no class is registered as '" + name + "'";
  }
  const int answer = host::AskMenuState(clsid, statement.words[1].c_str());
  platform::Trace("menustate", name + " " + statement.words[1] + " = " + std::to_string(answer));
  return {};
}

}  // namespace sketch_host
