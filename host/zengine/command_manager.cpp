// Running one command at a time, and deferring what a command asks of the
// manager while the manager is inside one of the command's calls.
#include "host/zengine/command_manager.h"

#include "host/comkit/create_instance.h"
#include "host/zengine/document.h"
#include "host/zengine/menu_state_question.h"
#include "host/zengine/view.h"
#include "platform/trace.h"

namespace host {

// A command started or ended by the manager shows or hides its ribbons with it;
// only a command suspended for a moment keeps them (flags without these bits).
constexpr LONG kShowWithCommand = 3;
constexpr LONG kSuspendForAMoment = 0;
// Around a change of the select set: the select tool lets go of its selection and takes it up again.
constexpr LONG kResynchronise = 1;

// A command that fails GetInfo counts as interactive: it is neither ended right after its launch
// nor treated as the default command.
LONG KindOf(IZCommand* command) {
  LONG kind = kInteractiveCommand, other = 0;
  return SUCCEEDED(command->GetInfo(&kind, &other)) ? kind : kInteractiveCommand;
}

bool IsDefaultCommand(IZCommand* command) { return KindOf(command) == kSelectToolCommand; }

// Counts how deep the manager is inside command calls. Only the outermost scope's end, where the
// count goes from 1 to 0, runs the deferred requests, so any code after a scope must expect
// command_ to have changed.
class CommandManager::CallScope {
 public:
  explicit CallScope(CommandManager& manager) : manager_(manager) { ++manager_.callDepth_; }
  ~CallScope() {
    if (--manager_.callDepth_ == 0) manager_.RunDeferred();
  }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  CommandManager& manager_;
};

CommandManager::~CommandManager() {
  // Waiting requests are dropped first; otherwise the first scope that End closes would run them.
  deferred_.clear();
  EndAll();
}

void CommandManager::EndAll() {
  if (command_) End("stop");
  if (default_) {
    // End works on command_ alone, so the waiting default is moved there and ended without being
    // activated again.
    command_ = std::move(default_);
    name_ = std::move(defaultName_);
    End("stop");
  }
}

void CommandManager::SuspendDefault() {
  default_ = std::move(command_);
  defaultName_ = std::move(name_);
  // A moved-from string has no specified content, so the name is emptied explicitly.
  name_.clear();
  {
    CallScope scope(*this);
    default_->Deactivate(kSuspendForAMoment);
  }
  platform::Trace("command", "suspend " + defaultName_);
}

void CommandManager::ResumeDefault() {
  // Does nothing while another command still runs, which lets callers ask for the resumption
  // unconditionally.
  if (command_ || !default_) return;
  command_ = std::move(default_);
  name_ = std::move(defaultName_);
  defaultName_.clear();
  platform::Trace("command", "resume " + name_);
  // Declared before the scope so that this reference outlives it: closing the scope may run a
  // deferred Stop that releases command_.
  auto command = command_;
  CallScope scope(*this);
  command->Activate(kSuspendForAMoment);
}

void CommandManager::ChangeSelection(const std::function<void()>& change) {
  if (!command_ || !IsDefaultCommand(command_.Get())) {
    change();
    return;
  }
  auto command = command_;
  // One scope spans both calls and the change, so a request made in Deactivate waits until
  // Activate has returned.
  CallScope scope(*this);
  command->Deactivate(kResynchronise);
  change();
  command->Activate(kResynchronise);
}

void CommandManager::SetWorkplace(Document* document, View* view) {
  document_ = document;
  view_ = view;
}

void CommandManager::Defer(std::function<void()> request) { deferred_.push_back(std::move(request)); }

void CommandManager::RunDeferred() {
  while (!deferred_.empty() && callDepth_ == 0) {
    auto request = std::move(deferred_.front());
    // The request leaves the queue before it runs. It may open a scope of its own, whose end
    // drains the queue from inside, and must not be found there again.
    deferred_.pop_front();
    request();
  }
}

HRESULT CommandManager::Run(const CLSID& clsid, const std::string& commandString) {
  ComPtr<IZCommand> command;
  const HRESULT result = ZCoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IZCommand::iid,
                                           reinterpret_cast<void**>(command.Out()));
  if (FAILED(result)) {
    platform::Trace("command", "cannot create " + ClassDisplayName(clsid) + ": " + ResultText(result));
    return result;
  }
  return Start(command.Get(), ClassDisplayName(clsid), commandString);
}

HRESULT CommandManager::Start(IZCommand* command, const std::string& name, const std::string& commandString) {
  if (command == nullptr) return E_INVALIDARG;
  if (callDepth_ > 0) {
    auto held = ComPtr<IZCommand>::Share(command);
    // The captured reference keeps the command alive until its turn. S_OK then means only that the
    // request was queued; the result of the later start goes to the trace, not to the caller.
    Defer([this, held, name, commandString] { Start(held.Get(), name, commandString); });
    return S_OK;
  }
  // With nothing running, a one-shot command takes the ordinary path below, and Launch ends it.
  if (command_ && KindOf(command) == kOneShotCommand) return RunSuspending(command, name, commandString);
  const bool becomesDefault = IsDefaultCommand(command);
  if (command_ && IsDefaultCommand(command_.Get()) && !becomesDefault) {
    SuspendDefault();
  } else if (command_) {
    End("stop");
  }
  // A new default replaces the waiting one. Say the select tool waits while a line command runs
  // and a second select tool is started: the line command ends above, the waiting tool ends here,
  // and the new one becomes command_.
  if (becomesDefault && default_) {
    command_ = std::move(default_);
    name_ = std::move(defaultName_);
    End("stop");
  }
  command_ = ComPtr<IZCommand>::Share(command);
  name_ = name;
  const HRESULT result = Launch(command, commandString);
  // Has an effect only if the new command has already ended, by failing or by finishing its work;
  // otherwise the default keeps waiting.
  ResumeDefault();
  return result;
}

HRESULT CommandManager::Launch(IZCommand* command, const std::string& commandString) {
  // Copied because a command that ends itself empties or replaces name_ before the failure is
  // traced.
  const std::string name = name_;
  platform::Trace("command", "start " + name);
  HRESULT result = S_OK;
  LONG kind = kInteractiveCommand;
  {
    CallScope scope(*this);
    // A window showing a profile's own drawing has its commands work there.
    Document* shown = view_ != nullptr ? view_->ShownDocument() : nullptr;
    Document* document = shown != nullptr ? shown : document_;
    result = command->Initialize(document != nullptr ? document->Unknown() : nullptr,
                                 view_ != nullptr ? view_->Unknown() : nullptr, commandString.c_str());
    if (SUCCEEDED(result)) result = command->Activate(kShowWithCommand);
    // Asked inside the scope, since a deferred Stop may end the command as soon as the scope
    // closes.
    if (SUCCEEDED(result)) kind = KindOf(command);
  }
  if (command_.Get() != command) {  // it ended itself meanwhile
    if (FAILED(result)) platform::Trace("command", "failed " + name + ": " + ResultText(result));
    return result;
  }
  if (FAILED(result)) {
    platform::Trace("command", "failed " + name_ + ": " + ResultText(result));
    End("stop");
  } else if (kind == kOneShotCommand) {
    End("done");  // a one-shot command has done its work in Activate
  }
  return result;
}

// Needs a running command. It is held in a local, not in default_, so that the nested Launch sees
// the one-shot command as the running one and the waiting command can be put back whatever its
// kind.
HRESULT CommandManager::RunSuspending(IZCommand* oneShot, const std::string& name, const std::string& commandString) {
  ComPtr<IZCommand> suspended = std::move(command_);
  const std::string suspendedName = std::move(name_);
  {
    CallScope scope(*this);
    suspended->Deactivate(kSuspendForAMoment);
  }
  command_ = ComPtr<IZCommand>::Share(oneShot);
  name_ = name;
  const HRESULT result = Launch(oneShot, commandString);
  if (command_.Get() == oneShot) End("stop");  // it did not end after its work
  if (command_) {
    // The one-shot command started another: the suspended one gives way, a
    // default command waits for that one's end.
    if (IsDefaultCommand(suspended.Get()) && !default_) {
      default_ = std::move(suspended);
      defaultName_ = suspendedName;
      return result;
    }
    CallScope scope(*this);
    // The first Deactivate kept the ribbons; this second one carries the flags that hide them, as
    // the command will not come back.
    suspended->Deactivate(kShowWithCommand);
    platform::Trace("command", "stop " + suspendedName);
    return result;
  }
  command_ = std::move(suspended);
  name_ = suspendedName;
  {
    CallScope scope(*this);
    command_->Activate(kSuspendForAMoment);
  }
  return result;
}

// Needs a running command. command_ is emptied before Deactivate, so the manager already reports
// no command during that call, and a Stop deferred from it finds nothing to end twice.
void CommandManager::End(const char* how) {
  ComPtr<IZCommand> command = std::move(command_);
  const std::string name = std::move(name_);
  name_.clear();
  {
    CallScope scope(*this);
    command->Deactivate(kShowWithCommand);
  }
  platform::Trace("command", std::string(how) + " " + name);
  if (document_ != nullptr) document_->sheets().ShowBackground(BackgroundSheetsChosen());
}

HRESULT CommandManager::Stop() {
  if (callDepth_ > 0) {
    // Called from inside a command, so ending it now would deactivate it in the middle of its own
    // call.
    Defer([this] { Stop(); });
    return S_OK;
  }
  // If the default command itself is running, it ends here and nothing is left to resume.
  if (command_) End("stop");
  ResumeDefault();
  return S_OK;
}

HRESULT CommandManager::Cancel() {
  if (callDepth_ > 0) {
    Defer([this] { Cancel(); });
    return S_OK;
  }
  if (command_ && IsDefaultCommand(command_.Get())) {
    // The default command starts afresh with nothing selected.
    auto command = command_;
    platform::Trace("command", "cancel " + name_);
    CallScope scope(*this);
    command->Deactivate(kShowWithCommand);
    // Emptied between the two calls, so the command lets go of its old selection first and then
    // activates on an empty set.
    if (view_ != nullptr) view_->selectSet().RemoveAll();
    platform::Trace("command", "start " + name_);
    command->Activate(kShowWithCommand);
    return S_OK;
  }
  // Any other command is ended rather than restarted, and the select set is left alone; a waiting
  // default resumes.
  if (command_) End("cancel");
  ResumeDefault();
  return S_OK;
}

LRESULT CommandManager::WindowMessage(View* view, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!command_) return 0;
  auto command = command_;  // the command may end itself inside the call
  // Stays 0 if the command leaves the answer unset, the same value as when no command runs.
  LRESULT answer = 0;
  CallScope scope(*this);
  command->WindowMessage(document_, view, message, wParam, lParam, &answer);
  return answer;
}

bool CommandManager::SetCursor(View* view, UINT message) {
  if (!command_) return false;
  auto command = command_;
  CallScope scope(*this);
  const HRESULT handled = command->SetCursor(document_, view, view->window(), 1, message);
  // Only S_OK counts as handled; S_FALSE is a success code too, but means here that the cursor was
  // not set.
  return handled == S_OK;
}

void CommandManager::Idle() {
  if (!command_) return;
  auto command = command_;
  CallScope scope(*this);
  command->Idle(0);
}

}  // namespace host
