// The host's command manager: one running command at a time, started by class
// identifier, fed the view's input, stopped or cancelled by the user or by
// itself. A request made from inside one of the command's own calls is carried
// out after that call returns, never re-entrantly. A one-shot command started
// while another runs suspends that one for its work and resumes it after. A
// running select tool is the view's default command: another command's start
// suspends it and that command's end resumes it.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "host/comkit/com_object.h"
#include "host/zengine/iz_command.h"

namespace host {

class Document;
class View;

class CommandManager {
 public:
  CommandManager() = default;
  CommandManager(const CommandManager&) = delete;
  CommandManager& operator=(const CommandManager&) = delete;
  ~CommandManager();

  // Where commands run: the active document and view (may change later).
  void SetWorkplace(Document* document, View* view);

  // Creates the class by identifier through the registry and runs it with
  // "name" or "name/argument" as its command string.
  HRESULT Run(const CLSID& clsid, const std::string& commandString);
  // Runs an object the caller created.
  HRESULT Start(IZCommand* command, const std::string& name, const std::string& commandString);
  HRESULT Stop();
  // Cancelling the running default command empties the select set and starts it afresh.
  HRESULT Cancel();
  // Ends the running command and the default command it suspended, as closing the document window does.
  void EndAll();
  // Changes the select set; a running default command is suspended around
  // the change and re-synchronises with the select set after it.
  void ChangeSelection(const std::function<void()>& change);

  bool HasCommand() const { return static_cast<bool>(command_); }
  IZCommand* Running() const { return command_.Get(); }
  const std::string& RunningName() const { return name_; }

  // Input from the view window; answers what the command answered, or
  // `unhandled` when no command runs or the command passes the message on.
  LRESULT WindowMessage(View* view, UINT message, WPARAM wParam, LPARAM lParam);
  // The pointer is over the client area: true when the command set its cursor.
  bool SetCursor(View* view, UINT message);
  // The message queue is empty.
  void Idle();

 private:
  // Brackets every call into the command; runs deferred requests at the end.
  class CallScope;
  void Defer(std::function<void()> request);
  void RunDeferred();
  void End(const char* how);
  // The default command waits while another command runs.
  void SuspendDefault();
  void ResumeDefault();
  // Initialize and Activate of a command that has become the running one;
  // a one-shot command is ended after them.
  HRESULT Launch(IZCommand* command, const std::string& commandString);
  // The running command waits, deactivated but keeping its state and
  // ribbons, while the one-shot command runs; then it goes on.
  HRESULT RunSuspending(IZCommand* oneShot, const std::string& name, const std::string& commandString);

  ComPtr<IZCommand> command_;
  std::string name_;
  ComPtr<IZCommand> default_;  // suspended while command_ runs
  std::string defaultName_;
  Document* document_ = nullptr;
  View* view_ = nullptr;
  int callDepth_ = 0;
  std::deque<std::function<void()>> deferred_;
};

}  // namespace host
