// CSkLinearSymbPage: the line style, colour and width the selected elements
// share. A change is written at once to every element (announced to the
// associations first) and redrawn in the preview; Cancel puts back what each
// element had, announced the same way.
#pragma once

#include <vector>

#include "host/control/color_combo_box.h"
#include "host/control/style_combo_box.h"
#include "host/control/unit_combo_box.h"
#include "host/elements/iz_element_style.h"
#include "host/zengine/iz_select_set.h"
#include "platform/mfc/property_sheet.h"

// What one selected element looked like when the page opened.
struct SymbologyRecord {
  static constexpr int kMaxDashLengths = 6;
  IUnknown* element = nullptr;        // counted
  IZElementStyle* style = nullptr;    // counted
  int dashType = 0;
  int dashCount = 0;  // at most kMaxDashLengths
  double dashLengths[kMaxDashLengths] = {};
  COLORREF color = 0xFFFFFFFF;
  double width = -1.0;
};

class CSkLinearSymbPage : public CPropertyPage {
  DECLARE_DYNAMIC(CSkLinearSymbPage)

 public:
  CSkLinearSymbPage();
  ~CSkLinearSymbPage() override;

  // Set by the creating command; not counted.
  void SetSelectSet(IZSelectSet* selection) { selection_ = selection; }

  BOOL OnInitDialog() override;
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ReadRecords();
  void ShowCommonValues();
  // Announces and writes one change to each element with a style; the first
  // failure ends it without a redraw.
  template <class Write>
  HRESULT WriteEach(Write&& write);
  void UpdatePreview();

  IZSelectSet* selection_ = nullptr;
  std::vector<SymbologyRecord> records_;
  ZStyleComboBox style_;
  ZColorComboBox color_;
  ZUnitComboBox width_;
};
