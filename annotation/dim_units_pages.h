// The units pages of the dimension parameter sheet: the primary (linear
// and angular) units, in every page set, and the secondary units.
#pragma once

#include "annotation/dim_par_page.h"

class CDimParPriU : public DimParPage {
  DECLARE_DYNCREATE(CDimParPriU)

 public:
  CDimParPriU();

 protected:
  // The units number and mode may have changed on the other units page.
  LRESULT OnShowWindow(WPARAM shown, LPARAM);
  DECLARE_MESSAGE_MAP()
};

class CDimParSecU : public DimParPage {
  DECLARE_DYNCREATE(CDimParSecU)

 public:
  CDimParSecU();

 protected:
  LRESULT OnShowWindow(WPARAM shown, LPARAM);
  DECLARE_MESSAGE_MAP()
};
