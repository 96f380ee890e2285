// PairRelationCommand: the relationship commands that relate two whole
// elements picked one after the other (perpendicular, parallel, equal and
// the arc pair). Each command gives its filters, prompts and the host's
// creation operation; the steps are the same for all.
#pragma once

#include <span>

#include "relationships/constraint_target.h"

using InterfaceList = std::span<const IID* const>;
using PairCreation = HRESULT (*)(IUnknown* first, IUnknown* second, IUnknown* group, IUnknown** relationship);

class PairRelationCommand : public ConstraintTarget {
  DECLARE_DYNAMIC(PairRelationCommand)

 public:
  HRESULT Activate(LONG flags) override;
  HRESULT ProcessPick() override;
  int IsReady() override;
  HRESULT CreateRelationship() override;
  HRESULT ShowStepPrompt() override;
  HRESULT ReleaseOperands() override;
  HRESULT ResetSteps() override;

 protected:
  PairRelationCommand(int firstPromptId, PairCreation create);

  // What the locator offers before the first pick, and after it.
  virtual InterfaceList FirstFilter() const = 0;
  virtual InterfaceList SecondFilter() const = 0;
  virtual int SecondPromptId() const = 0;
  // Whether the first pick is an element this command relates; a command
  // that sorts its first pick into kinds remembers the kind here.
  virtual bool TakeFirst(IUnknown*) { return true; }

  host::ComPtr<IUnknown> first_;
  host::ComPtr<IUnknown> second_;

 private:
  static int AcceptCandidate(void* command, IUnknown* element);
  void ApplyFilter();

  PairCreation create_;
  int step_ = 0;
  int complete_ = 0;
  GUserText firstPrompt_;
  GUserText secondPrompt_;
};
