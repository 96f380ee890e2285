// The four commands that relate two whole elements: perpendicular
// ("Prp_Command"), parallel ("Prl_Command"), equal ("Equ_Command") and the
// arc pair on one centre ("Con_Command"). They differ only in what they
// offer, what they prompt and the host operation they run.
#pragma once

#include "relationships/pair_relation_command.h"

class SkPrpCmd : public PairRelationCommand {
  DECLARE_DYNCREATE(SkPrpCmd)

 public:
  SkPrpCmd();

 protected:
  InterfaceList FirstFilter() const override;
  InterfaceList SecondFilter() const override;
  int SecondPromptId() const override;
};

class SkPrlCmd : public PairRelationCommand {
  DECLARE_DYNCREATE(SkPrlCmd)

 public:
  SkPrlCmd();

 protected:
  InterfaceList FirstFilter() const override;
  InterfaceList SecondFilter() const override;
  int SecondPromptId() const override;
};

class SkConCmd : public PairRelationCommand {
  DECLARE_DYNCREATE(SkConCmd)

 public:
  SkConCmd();

 protected:
  InterfaceList FirstFilter() const override;
  InterfaceList SecondFilter() const override;
  int SecondPromptId() const override;
};

// Two lines, two arcs or circles, or two ellipses: the first pick decides
// which the second may be.
class SkEquCmd : public PairRelationCommand {
  DECLARE_DYNCREATE(SkEquCmd)

 public:
  SkEquCmd();

 protected:
  InterfaceList FirstFilter() const override;
  InterfaceList SecondFilter() const override;
  int SecondPromptId() const override;
  bool TakeFirst(IUnknown* element) override;

 private:
  // Index into the kinds of the first pick.
  int firstKind_ = 0;
};
