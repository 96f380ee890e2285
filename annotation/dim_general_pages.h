// The general page (the three dimension colours, GeneralMode and
// GeneralValue) and the annotation page of the "DETAIL" page set, and the
// drawing of an owner-drawn colour item that the colour boxes share.
#pragma once

#include "annotation/dim_par_page.h"
#include "platform/win32/owner_draw.h"

// Fills the item with the window colour (the highlight when selected), a
// swatch of its colour inset by 2 pixels for an item of a list, and the
// focus rectangle when focused; drawn off-screen and copied in at once.
void DrawDimColorItem(const DRAWITEMSTRUCT& item);
inline constexpr UINT kDimColorItemHeight = 18;

// A page with the three colour boxes: it measures and draws their items.
class DimColorPage : public DimParPage {
 public:
  using DimParPage::DimParPage;

 protected:
  LRESULT OnMeasureItem(WPARAM, LPARAM item);
  LRESULT OnDrawItem(WPARAM, LPARAM item);
  DECLARE_MESSAGE_MAP()
};

class CDimParGnrl : public DimColorPage {
  DECLARE_DYNCREATE(CDimParGnrl)

 public:
  CDimParGnrl();

 protected:
  const char* ColorItemText(int id) const override;
};

class CDimParAnnot : public DimParPage {
  DECLARE_DYNCREATE(CDimParAnnot)

 public:
  CDimParAnnot();
};
