// The library's curve editing state and the rule of its selection holds.
#include "editing/curve_edit_state.h"

#include "framework/ribbon/z_ribbon.h"
#include "platform/win32/window.h"

// The curve editors share one static record, and reading it can change it: the availability reads
// clear their value while no node is selected, and the button refresh goes through them.
CurveEditState& CurveEditState::Instance() {
  static CurveEditState state;
  return state;
}

void CurveEditState::Reset() { *this = CurveEditState(); }

void CurveEditState::ReleaseHold() {
  // Armed with 3, the count falls to 2, 1 and 0 with the node kept; the fourth release reaches -1,
  // which resets the count and forgets the node.
  --holdCount_;
  if (holdCount_ < 0) {
    holdCount_ = 0;
    selectedNode_ = kNoNode;
  }
}

int CurveEditState::PreviousAvailable() {
  if (selectedNode_ == kNoNode) previousAvailable_ = 0;
  return previousAvailable_;
}

int CurveEditState::NextAvailable() {
  if (selectedNode_ == kNoNode) nextAvailable_ = 0;
  return nextAvailable_;
}

void CurveEditState::EnableNodeStepButtons() {
  if (ribbon_ == nullptr) return;
  if (const HWND previous = ribbon_->GetDlgItem(kCurvePreviousNodeButton)) EnableWindow(previous, PreviousAvailable());
  if (const HWND next = ribbon_->GetDlgItem(kCurveNextNodeButton)) EnableWindow(next, NextAvailable());
}
