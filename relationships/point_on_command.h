// SkPtoCmd: the point-on command ("Pto_Command"). A key point goes onto an
// element, onto another key point, or onto the crossing of two elements; a
// key point that carries no relationship yet first moves to where the user
// clicked. Its picks survive a suspension.
#pragma once

#include "relationships/key_point_command.h"

class SkPtoCmd : public KeyPointCommand {
  DECLARE_DYNCREATE(SkPtoCmd)

 public:
  SkPtoCmd();

  HRESULT Activate(LONG flags) override;
  HRESULT ProcessPick() override;
  int IsReady() override { return step_ != 0 && complete_ != 0 ? 1 : 0; }
  HRESULT CreateRelationship() override;
  HRESULT ShowStepPrompt() override;
  HRESULT ReleaseOperands() override;
  HRESULT ResetSteps() override;
  bool KeepsPicksWhileSuspended() const override { return true; }

 protected:
  HRESULT ShowKeyPointCandidates() override;
  bool LocatesAtClick() override { return true; }

 private:
  static int AcceptCandidate(void* command, IUnknown* element);
  void OfferStepKinds();
  // The held elements are still in the document with their key points.
  bool PicksStillHold();
  bool IsCrossingElement(IUnknown* element) const;
  void ProcessFirstPick(LONG type, const std::vector<HeldKeyPoint>& inferred);
  void ProcessSecondPick(LONG type, const std::vector<HeldKeyPoint>& inferred);
  // Moves a free key point to where the user clicked.
  HRESULT MoveFreeKeyPoint();
  void ClearHeld();

  GUserText prompts_[3];
  HeldKeyPoint keyPoint_;
  // The element or key point the key point goes on; with a crossing, the
  // first of the two crossing elements.
  HeldKeyPoint target_;
  host::ComPtr<IUnknown> secondCrossing_;
  bool crossingFirst_ = false;
  bool crossingsOffered_ = false;
  int step_ = 0;
  int complete_ = 0;
};
