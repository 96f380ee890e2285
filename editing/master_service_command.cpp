// The master service command's life under the select tool, the messages it
// takes itself and the showing and hiding of every handle object's handles.
#include "editing/master_service_command.h"

#include "framework/command/catalogue_factory.h"
#include "framework/command/command_info.h"
#include "framework/command/sk_msg_target.h"
#include "framework/modify/sk_modify.h"
#include "framework/module/locale_instance.h"
#include "host/zassoc/steps.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"

// Pairs with DECLARE_DYNCREATE in the class and supplies the runtime class that g_factory below
// refers to.
IMPLEMENT_DYNCREATE(MasterServiceCommand, ZMsgTarget)

namespace {

const CatalogueFactory g_factory{catalogue::CLSID_MasterServiceCommand, RUNTIME_CLASS(MasterServiceCommand)};

// A bit in the Deactivate flags: 1 and 3 release everything, 0 and 2 only suspend.
constexpr LONG kReleaseEverything = 1;

}  // namespace

MasterServiceCommand::MasterServiceCommand() = default;

// After a releasing Deactivate this finds the lists empty and no modify command, so the second
// pass has little left to do.
MasterServiceCommand::~MasterServiceCommand() {
  ReleaseEverything();
}

void MasterServiceCommand::GetResourceInstance(HINSTANCE* instance) { GetLocaleResourceInstance(instance); }

// The strategy library is loaded only once the base has accepted the document and view. A failing
// load fails the whole initialization.
HRESULT MasterServiceCommand::Initialize(IUnknown* document, IUnknown* view, const char* argument) {
  const HRESULT result = ZMsgTarget::Initialize(document, view, argument);
  if (FAILED(result)) return result;
  return strategies_.Load();
}

// Either condition is enough: hidden handles still count while the view's window has the focus.
// GetFocus sees only windows of the calling thread's message queue.
bool MasterServiceCommand::FocusRule() const {
  HWND window = nullptr;
  if (view_ != nullptr && SUCCEEDED(view_->GetWindow(&window)) && window != nullptr && GetFocus() == window) {
    return true;
  }
  return showState_ == 1;
}

// The embedder drives the service: the root command's own activation is not run.
HRESULT MasterServiceCommand::Activate(LONG flags) {
  if (FocusRule()) {
    HRESULT result = DrawAllHandles();
    if (SUCCEEDED(result)) result = UpdateModifyCommand();
    if (FAILED(result)) return result;
  }
  // Looked at after UpdateModifyCommand, which may have started, replaced or stopped the command.
  return modifyCommand_ ? modifyCommand_->Activate(flags) : S_OK;
}

// Carries on past a failure, so that nothing stays half suspended; the first is answered.
HRESULT MasterServiceCommand::Deactivate(LONG flags) {
  HRESULT first = S_OK;
  const auto keep = [&first](HRESULT result) {
    if (SUCCEEDED(first) && FAILED(result)) first = result;
  };
  if (FocusRule()) keep(EraseAllHandles());
  for (HandleServiceEntry& entry : entries_) {
    if (entry.command) keep(entry.command->Deactivate(flags));
    // Set even if the deactivation failed or the object is no command; Resume clears it when the
    // object is next needed.
    entry.activationPending = 1;
  }
  // ReleaseEverything stops the modify command itself, hence the else branch. Without the flag the
  // command is suspended but kept, and Activate can wake it again.
  if ((flags & kReleaseEverything) != 0) {
    ReleaseEverything();
  } else if (modifyCommand_) {
    keep(modifyCommand_->Deactivate(flags));
  }
  if (stepFlag_ != 0) stepFlag_ = EndAssocStep();
  return first;
}

// Ends a drag first, while the entries still exist, then drops current_ and the index before the
// holders they refer to. Operands are removed before the handle objects are let go. Results are
// ignored, because the destructor also comes through here and has nobody to tell.
void MasterServiceCommand::ReleaseEverything() {
  FinishDrag();
  current_ = nullptr;
  holderIndex_.clear();
  holders_.clear();
  spareHolders_.clear();
  StopModifyCommand();
  selection_.RemoveAllElements(1);
  for (HandleServiceEntry& entry : entries_) entry.handles->RemoveAllOperands();
  entries_.clear();
}

HRESULT MasterServiceCommand::OnIdle(LONG count) { return modifyCommand_ ? modifyCommand_->Idle(count) : S_FALSE; }

// The handles are kept in view pixels, so they follow every change of the
// view, whether or not a modify command runs.
HRESULT MasterServiceCommand::OnViewChange(LONG first, LONG second, LONG third) {
  // The modify command sees the change first, and its failure keeps the handles from being
  // redrawn.
  if (modifyCommand_) {
    const HRESULT result = modifyCommand_->ViewChanged(first, second, third);
    if (FAILED(result)) return result;
  }
  return showState_ == 1 ? DrawAllHandles() : S_OK;
}

HRESULT MasterServiceCommand::SetCursor(IZDocument*, IZView*, HWND, int, UINT) { return S_OK; }

HRESULT MasterServiceCommand::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kSelectToolCommandInfo, kind, other);
}

HRESULT MasterServiceCommand::Recompute() { return RecomputeInsideOpenStep(); }

HRESULT MasterServiceCommand::SetView(IZView* view) {
  // The strategy is asked with the view as an argument, so an answer for the old view may not hold
  // for the new one.
  lastHandleClass_ = HandleClassAnswer{};
  HRESULT result = ZMsgTarget::SetView(view);
  // The selection display moves to the new view before the handle objects do.
  if (SUCCEEDED(result)) result = selection_.Attach(view_, 1);
  if (FAILED(result)) return result;
  return ForEachHandles([this](IZHandleService& handles) { return handles.SetHandleView(view_, 1); });
}

HRESULT MasterServiceCommand::SetDocument(IZDocument* document) {
  const HRESULT result = ZMsgTarget::SetDocument(document);
  if (FAILED(result)) return result;
  return ForEachHandles([this](IZHandleService& handles) { return handles.SetDocument(document_); });
}

HRESULT MasterServiceCommand::WindowMessage(IZDocument* document, IZView* view, UINT message, WPARAM wParam,
                                            LPARAM lParam, LRESULT* result) {
  // A message for a view the service does not accept changes nothing here and is only offered to
  // the modify command.
  if (!IsViewAcceptable(view)) return PassToModifyCommand(document, view, message, wParam, lParam, result);
  switch (message) {
    case WM_SIZE: {
      // The handles are drawn before the modify command gets the message. If drawing fails, the
      // command does not get it; the answer is S_OK in both cases.
      const HRESULT drawn = DrawAllHandles();
      if (SUCCEEDED(drawn)) {
        PassToModifyCommand(document, view, message, wParam, lParam, result);
      }
      return S_OK;
    }
    case kSelectionHandlesNotification:
      // Skipped during a modify command switch, on the host's request, or while the handles are
      // hidden.
      if (ignoreNotify_ != 0 || showState_ != 1) return S_OK;
      return wParam != 0 ? DrawAllHandles() : EraseAllHandles();
    case kIgnoreHandlesNotification:
      ignoreNotify_ = wParam != 0 ? 1 : 0;
      return S_OK;
    case kHandleRibbonNotification: {
      // Offered to each handle object until one fails. The selection is then processed as after a
      // change, which answers S_FALSE when no change was pending.
      const HRESULT handled = ForEachHandles([wParam, lParam](IZHandleService& handles) {
        return handles.HandleRibbonCommand(static_cast<LONG>(wParam), static_cast<LONG>(lParam));
      });
      return FAILED(handled) ? handled : ProcessSelectionChange();
    }
    case kSelectionReplacedNotification:
      return ProcessSelectionChange();
    default:
      return PassToModifyCommand(document, view, message, wParam, lParam, result);
  }
}

// The command is always given somewhere to put its answer, even if the caller passed null. With no
// modify command the answer is S_FALSE and *result is not touched.
HRESULT MasterServiceCommand::PassToModifyCommand(IZDocument* document, IZView* view, UINT message, WPARAM wParam,
                                                  LPARAM lParam, LRESULT* result) {
  if (!modifyCommand_) return S_FALSE;
  LRESULT local = 0;
  LRESULT* answer = result != nullptr ? result : &local;
  *answer = 0;
  return modifyCommand_->WindowMessage(document, view, message, wParam, lParam, answer);
}

// Showing and hiding.

HRESULT MasterServiceCommand::DrawAllHandles() {
  return ForEachHandles([](IZHandleService& handles) { return handles.DrawHandles(); });
}

HRESULT MasterServiceCommand::EraseAllHandles() {
  return ForEachHandles([](IZHandleService& handles) { return handles.EraseHandles(); });
}

// The state is switched before drawing, so a second call answers S_FALSE without drawing again,
// even if the first one failed.
HRESULT MasterServiceCommand::ShowHandles() {
  if (showState_ == 1) return S_FALSE;
  showState_ = 1;
  const HRESULT result = DrawAllHandles();
  return FAILED(result) ? result : UpdateModifyCommand();
}

// Leaves the modify command running; only the handles go. While hidden, OnViewChange does not
// redraw them.
HRESULT MasterServiceCommand::HideHandles() {
  if (showState_ == -1) return S_FALSE;
  showState_ = -1;
  return EraseAllHandles();
}
