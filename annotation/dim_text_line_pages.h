// The text, lines, gaps and terminators pages of the "DETAIL" page set.
#pragma once

#include "annotation/dim_par_page.h"

class CDimParText : public DimParPage {
  DECLARE_DYNCREATE(CDimParText)

 public:
  CDimParText();
};

class CDimParLine : public DimParPage {
  DECLARE_DYNCREATE(CDimParLine)

 public:
  CDimParLine();
};

class CDimParGaps : public DimParPage {
  DECLARE_DYNCREATE(CDimParGaps)

 public:
  CDimParGaps();
};

// Choosing the first terminator chooses the second too.
class CDimParTerm : public DimParPage {
  DECLARE_DYNCREATE(CDimParTerm)

 public:
  CDimParTerm();

 protected:
  bool OnSpecialChange(int id) override;
};

// The first terminator's box, shared by the terminator pages: its change
// takes Terminator1 out of the box whatever its gate, and with second the
// second terminator becomes the same, both marked.
inline constexpr int kFirstTerminatorBox = 1506;
void TakeFirstTerminator(DimParPage& page, bool second);
