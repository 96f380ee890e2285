// SkTgtCmd: the tangent command ("Tgt_Command"). Two picks, a line or a
// curve and then a curve, or one pick of the key-point connection or
// point-on relationship where a line and a curve, or two curves, meet.
#pragma once

#include "relationships/constraint_target.h"

class SkTgtCmd : public ConstraintTarget {
  DECLARE_DYNCREATE(SkTgtCmd)

 public:
  SkTgtCmd();

  HRESULT Activate(LONG flags) override;
  HRESULT ProcessPick() override;
  int IsReady() override;
  HRESULT CreateRelationship() override;
  HRESULT ShowStepPrompt() override;
  HRESULT ReleaseOperands() override;
  HRESULT ResetSteps() override;

 protected:
  HRESULT HighlightAtMouse(HWND window) override;

 private:
  static int AcceptCandidate(void* command, IUnknown* element);
  void ClearHeld();
  // The two elements a key-point connection or point-on relationship at the
  // view pixel joins, unless both are lines: a click there takes them.
  bool JunctionAt(POINT pixel, host::ComPtr<IUnknown>* first, host::ComPtr<IUnknown>* second);
  HRESULT UnlightJunction();

  // From a picked relationship: the elements it joins.
  host::ComPtr<IUnknown> joinedFirst_;
  host::ComPtr<IUnknown> joinedSecond_;
  host::ComPtr<IUnknown> firstCurve_;
  host::ComPtr<IUnknown> second_;
  host::ComPtr<IUnknown> firstLine_;
  // The elements of the junction under the pointer, lit in the highlight list.
  host::ComPtr<IUnknown> litFirst_;
  host::ComPtr<IUnknown> litSecond_;
  int step_ = 0;
  int complete_ = 0;
  GUserText prompts_[2];
};
