// The pages the parameter sheet shows in the other environments in place of
// the "DETAIL" pages, each gathering a subset of their controls.
#pragma once

#include "annotation/dim_general_pages.h"

class CDimPLNGeneral : public DimColorPage {
  DECLARE_DYNCREATE(CDimPLNGeneral)

 public:
  CDimPLNGeneral();

 protected:
  const char* ColorItemText(int id) const override;
};

class CDimPLNLine : public DimParPage {
  DECLARE_DYNCREATE(CDimPLNLine)

 public:
  CDimPLNLine();
};

// Choosing the first terminator writes the second too; the page has no box for it.
class CDimPLNTerm : public DimParPage {
  DECLARE_DYNCREATE(CDimPLNTerm)

 public:
  CDimPLNTerm();

 protected:
  bool OnSpecialChange(int id) override;
};

// Choosing the first terminator writes it alone.
class CDimPRTGeneral : public DimParPage {
  DECLARE_DYNCREATE(CDimPRTGeneral)

 public:
  CDimPRTGeneral();

 protected:
  bool OnSpecialChange(int id) override;
};
