// What the master service command does after a selection change: each
// handle object's mode, the handles drawn or erased, the association step
// kept while elements are selected, and the modify command for the selection.
#include "editing/master_service_command.h"

#include "framework/modify/sk_modify.h"
#include "host/zassoc/steps.h"

namespace {

constexpr LONG kShowWithCommand = 3;

}  // namespace

// Brings the display, the handle modes, the association step and the modify command in line with
// the selection, in that order. Only the latest pending change is seen: an add followed by a
// remove before the notification takes the removal branch.
HRESULT MasterServiceCommand::ProcessSelectionChange() {
  lastHandleClass_ = HandleClassAnswer{};
  if (const HRESULT shown = selection_.RedrawHeld(); FAILED(shown)) return shown;
  if (const auto strategyOf = strategies_.handleStrategyOf()) {
    const HRESULT result = ForEachHandles([this, strategyOf](IZHandleService& handles) {
      // Never null here, since the walk hands out handle objects taken from entries_ itself.
      const HandleServiceEntry* entry = EntryOf(&handles);
      return handles.SetMode(strategyOf(selectSet_, &entry->handleClass));
    });
    if (FAILED(result)) return result;
  }
  HRESULT result = S_OK;
  switch (pendingChange_) {
    case kElementsAdded:
      result = DrawAllHandles();
      // A nonzero stepFlag_ marks an open step, so further additions do not begin a second one.
      // Removing elements ends it once none is held.
      if (stepFlag_ == 0) stepFlag_ = BeginAssocStep();
      break;
    case kElementRemoved:
      result = DrawAllHandles();
      if (holders_.empty() && stepFlag_ != 0) stepFlag_ = EndAssocStep();
      break;
    case kAllCleared:
      result = EraseAllHandles();
      if (stepFlag_ != 0) stepFlag_ = EndAssocStep();
      break;
    // With nothing pending, the redraw and the modes above are still done, but the modify command
    // is not reconsidered.
    default:
      return S_FALSE;
  }
  // Cleared before the result is checked, so a failed change is not processed again by the next
  // notification.
  pendingChange_ = kNoChange;
  if (FAILED(result)) return result;
  if (selectSet_ != nullptr && !holders_.empty()) {
    result = Recompute();
    if (FAILED(result)) return result;
  }
  // The running command hears of the new selection before it is decided whether it stays.
  if (modifyCommand_) {
    LRESULT answer = 0;
    result = modifyCommand_->WindowMessage(document_, view_, kSelectionReplacedNotification, 0, 0, &answer);
    if (FAILED(result)) return result;
  }
  CLSID clsid = GUID_NULL;
  host::ComPtr<IZCommand> command;
  result = DetermineModifyCommand(&clsid, &command);
  // The same class keeps the running command, and the newly made object is released with its
  // pointer. GUID_NULL on both sides means none was running and none is wanted.
  if (FAILED(result) || clsid == modifyCommandClass_) return result;
  return SwitchModifyCommand(clsid, std::move(command));
}

// Unlike ProcessSelectionChange, this tells a running command of the same class its document and
// view again. The place lives on the stack, so the pointer holds only during that call.
HRESULT MasterServiceCommand::UpdateModifyCommand() {
  CLSID clsid = GUID_NULL;
  host::ComPtr<IZCommand> command;
  HRESULT result = DetermineModifyCommand(&clsid, &command);
  if (FAILED(result)) return result;
  if (!command) return StopModifyCommand();
  if (clsid == modifyCommandClass_ && modifyCommand_) {
    ModifyCommandPlace place{document_, view_};
    return modifyCommand_->WindowMessage(document_, view_, kSameModifyCommandNotification, 0,
                                         reinterpret_cast<LPARAM>(&place), nullptr);
  }
  return SwitchModifyCommand(clsid, std::move(command));
}

// Without the strategy library there is no modify command.
HRESULT MasterServiceCommand::DetermineModifyCommand(CLSID* clsid, host::ComPtr<IZCommand>* command) {
  *clsid = GUID_NULL;
  const auto modifyCommandOf = strategies_.modifyCommandOf();
  if (modifyCommandOf == nullptr) return S_OK;
  const HRESULT result = modifyCommandOf(selectSet_, view_, clsid, command->Out());
  // A class answered without an object counts as no command.
  if (!*command) *clsid = GUID_NULL;
  return result;
}

HRESULT MasterServiceCommand::StopModifyCommand() {
  if (!modifyCommand_) return S_OK;
  // Moved out first, so the member is already null while Deactivate runs, and the reference is
  // dropped on return even if Deactivate fails.
  const host::ComPtr<IZCommand> running = std::move(modifyCommand_);
  modifyCommandClass_ = GUID_NULL;
  return running->Deactivate(kShowWithCommand);
}

// A command that fails to start is let go; the selection stays without one.
HRESULT MasterServiceCommand::SwitchModifyCommand(const CLSID& clsid, host::ComPtr<IZCommand> command) {
  // Saved and put back, not zeroed: if the host had set it to 1, it is 1 again after the switch.
  // While it is set, kSelectionHandlesNotification neither draws nor erases.
  const int ignoring = ignoreNotify_;
  ignoreNotify_ = 1;
  HRESULT result = StopModifyCommand();
  // If the old command fails to stop, the new one is not started. The members are set only after
  // Activate succeeds.
  if (SUCCEEDED(result) && command) {
    result = command->Initialize(document_, view_, nullptr);
    if (SUCCEEDED(result)) {
      result = command->Activate(kShowWithCommand);
      if (FAILED(result)) command->Deactivate(kShowWithCommand);
    }
    if (SUCCEEDED(result)) {
      modifyCommand_ = std::move(command);
      modifyCommandClass_ = clsid;
    }
  }
  ignoreNotify_ = ignoring;
  return result;
}
