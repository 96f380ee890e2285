// The symmetry commands: "Sya_Command" (SkSyaCmd) shows the document's axis
// and makes a picked line the new one; "Sym_Command" (SkSymCmd) makes two
// elements of one kind mirror images in an axis, the document's with the
// argument "AXIS" (exactly), else one the user picks first.
#pragma once

#include "relationships/constraint_target.h"

class SkSyaCmd : public ConstraintTarget {
  DECLARE_DYNCREATE(SkSyaCmd)

 public:
  SkSyaCmd();

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT ProcessPick() override;
  int IsReady() override { return done_; }
  // Sets the axis; the command stays for the next pick.
  HRESULT CreateRelationship() override;
  HRESULT ShowStepPrompt() override { return ShowPrompt(prompt_); }
  HRESULT ReleaseOperands() override;
  HRESULT ResetSteps() override;

 private:
  static int AcceptCandidate(void* command, IUnknown* element);

  GUserText prompt_;
  host::ComPtr<IUnknown> currentAxis_;
  host::ComPtr<IUnknown> pickedLine_;
  int done_ = 0;
};

class SkSymCmd : public ConstraintTarget {
  DECLARE_DYNCREATE(SkSymCmd)

 public:
  SkSymCmd();

  HRESULT Initialize(IUnknown* document, IUnknown* view, const char* argument) override;
  HRESULT Activate(LONG flags) override;
  HRESULT ProcessPick() override;
  int IsReady() override;
  HRESULT CreateRelationship() override;
  HRESULT ShowStepPrompt() override;
  HRESULT ReleaseOperands() override;
  HRESULT ResetSteps() override;

 private:
  static int AcceptCandidate(void* command, IUnknown* element);
  // The kind of the first element decides the second's; false for an
  // element of no kind the command mirrors.
  bool ClassifyFirst();
  void ApplyFilter();
  void ClearHeld();

  GUserText prompts_[7];
  host::ComPtr<IUnknown> axis_;
  host::ComPtr<IUnknown> first_;
  host::ComPtr<IUnknown> second_;
  const IID* kind_ = nullptr;
  int promptIndex_ = 2;
  int axisMode_ = 0;
};
