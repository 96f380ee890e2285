// SkHrzCmd: the horizontal/vertical command ("Hrz_Command"). A line becomes
// horizontal or vertical, or two key points of different elements become
// level or plumb; which one is read from the geometry, not asked.
#pragma once

#include "relationships/key_point_command.h"

class SkHrzCmd : public KeyPointCommand {
  DECLARE_DYNCREATE(SkHrzCmd)

 public:
  SkHrzCmd();

  HRESULT Activate(LONG flags) override;
  HRESULT ProcessPick() override;
  int IsReady() override;
  HRESULT CreateRelationship() override;
  HRESULT ShowStepPrompt() override;
  HRESULT ReleaseOperands() override;
  HRESULT ResetSteps() override;

  // Steeper than this (a little below the sine of 45 degrees) is vertical,
  // so a direction at exactly 45 degrees counts as vertical.
  static constexpr double kVerticalSine = 0.707106781185;

 protected:
  bool HoversElements() override { return step_ == 0; }
  HRESULT ShowKeyPointCandidates() override;

 private:
  static int AcceptCandidate(void* command, IUnknown* element);
  void ClearHeld();

  GUserText prompts_[2];
  host::ComPtr<IUnknown> line_;
  host::ComPtr<IUnknown> firstElement_;
  LONG firstKeyPoint_ = -1;
  host::ComPtr<IUnknown> secondElement_;
  LONG secondKeyPoint_ = -1;
  int step_ = 0;
  int complete_ = 0;
};
