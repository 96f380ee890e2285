// The modify command base: its life under the host's calls, the hooks'
// defaults, the change notifications to the select tool, the modifier keys
// and the host's notice that the selection was replaced.
#include "framework/modify/sk_modify.h"

#include "framework/command/command_info.h"
#include "framework/command/key_hooks.h"
#include "framework/locate/view_conversions.h"
#include "framework/ribbon/sk_ribbon.h"
#include "host/solverlink/constraint_session.h"
#include "host/zassoc/steps.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"

IMPLEMENT_DYNAMIC(SkModify, SkMsgTarget)

// Before the subclasses' own entries; Esc on key-up goes through OnKeyUp.
BEGIN_MESSAGE_MAP(SkModify, SkMsgTarget)
  MapKey<&SkModify::OnKeyUp>(WM_KEYUP),
  MapKey<&SkModify::OnKeyDown>(WM_KEYDOWN),
  MapMessage<&SkModify::OnSelectionReplaced>(kSelectionReplacedNotification),
  MapMessage<&SkModify::OnStyleNameChosen>(kStyleNameChosenMessage),
  MapMessage<&SkModify::OnStyleValueChosen<StyleValueKind::kColour>>(kStyleColourChosenMessage),
  MapMessage<&SkModify::OnStyleValueChosen<StyleValueKind::kWeight>>(kStyleWeightChosenMessage),
  MapMessage<&SkModify::OnStyleValueChosen<StyleValueKind::kDash>>(kStyleDashChosenMessage),
  MapMessage<&SkModify::OnStyleValueChosen<StyleValueKind::kFill>>(kStyleFillChosenMessage),
  MapMessage<&SkModify::OnStyleValueChosen<StyleValueKind::kFirstSpare>>(kStyleFirstSpareValueMessage),
  MapMessage<&SkModify::OnStyleValueChosen<StyleValueKind::kSecondSpare>>(kStyleSecondSpareValueMessage),
END_MESSAGE_MAP()

HRESULT SkModify::Activate(LONG flags) {
  HRESULT result = SkMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  // A modify command changes elements between steps of the select tool's
  // own, so it keeps none open while it runs.
  if (stepOpen_) EndAssocStep();
  stepOpen_ = false;
  activationState_ = 0;
  helper_.Initialize();
  LONG pixels = 0;
  result = relationPrefs_.GetIntentZone(&pixels);
  if (SUCCEEDED(result)) result = ConvertPixelsToWorld(viewGraphics_, static_cast<int>(pixels), &intentZone_);
  if (FAILED(result)) return result;
  SetDeleteKeyHook(1, commandManager_);
  return S_OK;
}

HRESULT SkModify::Deactivate(LONG flags) {
  SetDeleteKeyHook(0, nullptr);
  // Reopened for the base to close, so the bracket count comes out even.
  stepOpen_ = BeginAssocStep() != 0;
  HRESULT result = ResetInference();
  if (SUCCEEDED(result)) result = ReleaseSelection();
  if (SUCCEEDED(result)) result = Recompute();
  if (SUCCEEDED(result)) result = ClearPrompt();
  // The ribbons, the Esc hook and the step go with the command even when
  // the selection could not be let go.
  const HRESULT baseResult = SkMsgTarget::Deactivate(flags);
  return FAILED(result) ? result : baseResult;
}

HRESULT SkModify::OnIdle(LONG) {
  const HRESULT result = helper_.LocatePending(view_);
  return FAILED(result) ? result : 1;
}

HRESULT SkModify::GetInfo(LONG* kind, LONG* other) {
  return AnswerCommandInfo(kModifyCommandInfo, kind, other);
}

HRESULT SkModify::LoadFromSelection() { return E_NOTIMPL; }

HRESULT SkModify::Reset() { return E_NOTIMPL; }

HRESULT SkModify::SendSelectionNotify(UINT code, WPARAM value) {
  if (commandManager_ == nullptr) return E_FAIL;
  LRESULT answer = 0;
  return commandManager_->SendNotify(0, document_, view_, code, value, 0, &answer);
}

HRESULT SkModify::NotifyChangeBegin() { return SendSelectionNotify(kSelectionHandlesNotification, 0); }

HRESULT SkModify::NotifyChangeEnd() {
  const HRESULT changed = SendSelectionNotify(kSelectionChangedNotification, 0);
  const HRESULT shown = SendSelectionNotify(kSelectionHandlesNotification, 1);
  return FAILED(changed) ? changed : shown;
}

HRESULT SkModify::ReleaseSelection() { return E_NOTIMPL; }

HRESULT SkModify::ResetInference() { return helper_.Reset(); }

HRESULT SkModify::GetDynamicPoint(LONG, Point3d*, LONG*) { return E_NOTIMPL; }

HRESULT SkModify::SetDynamicPoint(LONG, const Point3d*) { return E_NOTIMPL; }

int SkModify::GetContextMenuIndex() { return -1; }

HRESULT SkModify::ResetState() {
  statePointer_ = nullptr;
  stepState_[0] = stepState_[1] = 0;
  dragState_[0] = dragState_[1] = 0;
  refreshPending_ = 0;
  shiftDown_ = 0;
  ctrlDown_ = 0;
  const HRESULT result = ResetInference();
  if (FAILED(result)) return result;
  return LoadFromSelection();
}

void SkModify::OnKeyDown(UINT key, UINT, UINT) {
  Default();
  if (key == VK_SHIFT) shiftDown_ = 1;
  if (key == VK_CONTROL) ctrlDown_ = 1;
}

void SkModify::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  ZMsgTarget::OnKeyUp(key, repeat, flags);
  if (key == VK_SHIFT) shiftDown_ = 0;
  if (key == VK_CONTROL) ctrlDown_ = 0;
}

LRESULT SkModify::OnSelectionReplaced(WPARAM, LPARAM) {
  NotifyConstraintSessionSelectionChanged();
  if (SUCCEEDED(ReleaseSelection())) Reset();
  return 0;
}
