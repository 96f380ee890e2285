// The trim command base: its life under the host's calls, the locate
// settings and cursor it reads on activation, and the step machine over the
// subclasses' hooks.
#include "framework/trim/sk_trim_msg_target.h"

#include "framework/command/locate_cursor.h"
#include "framework/preferences/color_prefs.h"
#include "framework/preferences/general_prefs.h"
#include "platform/win32/messages.h"

// Carries a trim-family command from activation to deactivation and decides at each step what
// happens next. ProcessStep asks IsReady and CanSolve, then previews or solves from typed values,
// and last either commits or goes on to the next input. The hooks here are bare defaults: the
// questions answer 0 and most actions answer E_NOTIMPL, which counts as a failure, so a command
// has to override the hooks its path reaches. Restart resets the state that the steps share.
IMPLEMENT_DYNCREATE(SkTrimMsgTarget, SkMsgTarget)

// Esc on key-up comes from the root's entry.
BEGIN_MESSAGE_MAP(SkTrimMsgTarget, SkMsgTarget)
  MapMessage<&SkTrimMsgTarget::OnRButtonUp>(WM_RBUTTONUP),
END_MESSAGE_MAP()

SkTrimMsgTarget::~SkTrimMsgTarget() { ReleaseInterface(previewElement_); }

HRESULT SkTrimMsgTarget::Activate(LONG flags) {
  HRESULT result = SkMsgTarget::Activate(flags);
  if (FAILED(result)) return result;
  result = SkGeneralPrefs().GetAutoDimenKeyinValues(&autoDimension_);
  // Each read runs only if the one before it succeeded, and the cursor comes last because its
  // choice needs both the tolerance zone and the sheet colour.
  if (SUCCEEDED(result)) result = relationPrefs_.GetToleranceZone(&toleranceZone_);
  COLORREF sheet = 0;
  if (SUCCEEDED(result)) result = SkColorPrefs().GetColor(kSheetColor, &sheet);
  if (FAILED(result)) return result;
  LoadCommandCursor(LocateCursorId(toleranceZone_, sheet));
  return result;
}

HRESULT SkTrimMsgTarget::Deactivate(LONG flags) {
  // A failed AfterCommit skips ReleasePreview, and its code wins over the base's. The default
  // AfterCommit fails, so a command that leaves it alone reports E_NOTIMPL here.
  HRESULT result = AfterCommit();
  if (SUCCEEDED(result)) result = ReleasePreview();
  // The ribbons, the Esc hook and the step go with the command even when
  // the preview could not be dropped.
  const HRESULT baseResult = SkMsgTarget::Deactivate(flags);
  return FAILED(result) ? result : baseResult;
}

void SkTrimMsgTarget::InitDefaults() {}

HRESULT SkTrimMsgTarget::Restart() {
  waitingForValues_ = 0;
  valuesEntered_ = 0;
  stepState_[0] = stepState_[1] = 0;
  previewElement_ = nullptr;
  strokeUnderWay_ = 0;
  ClearLocated();
  return S_OK;
}

HRESULT SkTrimMsgTarget::ProcessStep() {
  const int ready = IsReady();
  const int solvable = CanSolve(ready);
  if (!ready) {
    waitingForValues_ = 0;
  } else if (waitingForValues_ == 0 && !solvable) {
    waitingForValues_ = 1;
  }
  HRESULT result = S_OK;
  // Ready input with no solution takes two passes: the first finds no preview and calls Preview, a
  // later one finds the preview and calls SolveFromValues.
  if (previewElement_ == nullptr && (ready || solvable)) {
    result = Preview();
  } else if (ready && !solvable) {
    result = SolveFromValues();
  }
  if (FAILED(result)) {
    ShowStepPrompt();
    return result;
  }
  // The answer of CanSolve dates from the start of the pass, while valuesEntered_ is read now, so
  // a hook that ran above can still set it in time for this commit.
  if (solvable && ready && valuesEntered_) {
    Commit();
  } else {
    ContinueStep();
  }
  ShowStepPrompt();
  return result;
}

int SkTrimMsgTarget::CanSolve(int) { return 0; }

int SkTrimMsgTarget::IsReady() { return 0; }

HRESULT SkTrimMsgTarget::Commit() { return E_NOTIMPL; }

HRESULT SkTrimMsgTarget::ContinueStep() { return E_NOTIMPL; }

HRESULT SkTrimMsgTarget::Preview() { return E_NOTIMPL; }

HRESULT SkTrimMsgTarget::AfterCommit() { return E_NOTIMPL; }

HRESULT SkTrimMsgTarget::ReleasePreview() { return E_NOTIMPL; }

void SkTrimMsgTarget::ClearLocated() {}

HRESULT SkTrimMsgTarget::SolveFromValues() { return E_NOTIMPL; }

void SkTrimMsgTarget::ShowStepPrompt() {}

LRESULT SkTrimMsgTarget::OnRButtonUp(WPARAM, LPARAM) {
  // Each call needs the success of the one before. ReleasePreview must precede Restart, which
  // nulls the preview pointer without releasing it.
  HRESULT result = AfterCommit();
  if (SUCCEEDED(result)) result = ReleasePreview();
  if (SUCCEEDED(result)) result = Restart();
  if (SUCCEEDED(result)) result = ProcessStep();
  return result;
}
