// SkFrzCmd: the fix command ("Frz_Command"). One pick, an element or one
// of its key points, which then stays where it is.
#pragma once

#include "relationships/key_point_command.h"

class SkFrzCmd : public KeyPointCommand {
  DECLARE_DYNCREATE(SkFrzCmd)

 public:
  SkFrzCmd();

  HRESULT Activate(LONG flags) override;
  HRESULT ProcessPick() override;
  int IsReady() override { return complete_; }
  HRESULT CreateRelationship() override;
  HRESULT ShowStepPrompt() override { return ShowPrompt(prompt_); }
  HRESULT ReleaseOperands() override;
  HRESULT ResetSteps() override;

 protected:
  HRESULT ShowKeyPointCandidates() override;

 private:
  static int AcceptCandidate(void* command, IUnknown* element);

  GUserText prompt_;
  host::ComPtr<IUnknown> element_;
  LONG keyPoint_ = -1;  // -1: the whole element
  int complete_ = 0;
};
