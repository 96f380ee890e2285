// SkColCmd: the collinear command ("Col_Command"). Two lines end on one
// line, or a key point goes on a line; a free key point picked first moves
// to where the line was clicked.
#pragma once

#include "relationships/key_point_command.h"

class SkColCmd : public KeyPointCommand {
  DECLARE_DYNCREATE(SkColCmd)

 public:
  SkColCmd();

  HRESULT Activate(LONG flags) override;
  HRESULT ProcessPick() override;
  int IsReady() override;
  HRESULT CreateRelationship() override;
  HRESULT ShowStepPrompt() override;
  HRESULT ReleaseOperands() override;
  HRESULT ResetSteps() override;

 protected:
  HRESULT ShowKeyPointCandidates() override;

 private:
  static int AcceptCandidate(void* command, IUnknown* element);
  void ClearHeld();

  GUserText prompts_[3];
  host::ComPtr<IUnknown> firstLine_;
  host::ComPtr<IUnknown> secondLine_;
  // The key point picked first, or second after a line.
  HeldKeyPoint keyPoint_;
  bool firstTaken_ = false;
  bool secondTaken_ = false;
};
