// The statements of the world around the running command: a main-frame menu
// command sent to it after its state was asked, text another program puts
// on the clipboard, and a program a command started closed by its user.
#include "app/sketch_host/script_runner.h"
#include "host/zengine/menu_command_state.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/message_box.h"
#include "platform/win32/messages.h"
#include "platform/win32/processes.h"

namespace sketch_host {

std::string ScriptRunner::MenuCommand(const Statement& statement) {
  long long id = 0;
  if (!ParseWholeNumber(statement.words[0], &id) || id < 1 || id > 0xFFFF) {
    return "'" + statement.words[0] + "' is not a command id (1 to 65535)";
  }
  host::View& view = application_.view();
  const auto command = static_cast<WPARAM>(id);
  // The frame greys what the command does not enable; a person's pick of a
  // grey entry only beeps.
  if (application_.commands().WindowMessage(&view, ZM_QUERY_COMMAND_STATE, command, 0) != 1) {
    MessageBeep(kSimpleBeep);
    return {};
  }
  application_.commands().WindowMessage(&view, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(command), 0), 0);
  return {};
}

std::string ScriptRunner::Clipboard(const Statement& statement) {
  std::string text = AfterWords(statement.rest, 0);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  platform::PutClipboardText(text);
  return {};
}

std::string ScriptRunner::EndProgram(const Statement& statement) {
  if (!platform::CloseProgram(statement.words[0])) return "no program named '" + statement.words[0] + "' is running";
  return {};
}

}  // namespace sketch_host
