// CSSizeScaleDlg: the setup sheet's size and scale page. It edits the
// sheet's units and precision, its size (the default printer's paper, a
// standard size or a custom one) and its drawing scale (full, standard or
// custom), showing lengths in the units chosen on the page.
#pragma once

#include "platform/mfc/property_sheet.h"
#include "sheets/page_unit_edits.h"
#include "sheets/sheet_setup_record.h"

class CSSizeScaleDlg : public CPropertyPage {
 public:
  CSSizeScaleDlg();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  SheetSetupRecord* record = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  PageUnitEdits<4> edits_;
  enum SizeChoice { kPrinterPaper = 0, kStandardSize = 1, kCustomSize = 2 };
  enum ScaleChoice { kFullScale = 0, kStandardScale = 1, kCustomScale = 2 };

  void OnSizeChosen();
  void OnScaleChosen();
  void OnUnitsChosen();
  void OnPrecisionChosen();
  void OnPrinterPaper();
  void OnStandardSize();
  void OnCustomSize();
  void OnFullScale();
  void OnStandardScale();
  void OnCustomScale();
  LRESULT OnValueEntered(WPARAM control, LPARAM);

  // The record's choices as the page opens them.
  void ReadRecord();
  void SelectSize(int index);
  void SelectScale(int index);
  void ApplyUnitsAndPrecision();
  void SelectPrinterPaper();
  void LoadUnitEdits();
  void ReadUnitEdits();
  void UpdateSizeControls();
  void UpdateScaleControls();
  int Selection(int list) const;

  int sizeChoice_ = kStandardSize;
  int scaleChoice_ = kFullScale;
  int sizeIndex_ = -1;
  int scaleIndex_ = -1;
  int unitIndex_ = 1;
  int precisionIndex_ = 2;
  double width_ = 0.0;
  double height_ = 0.0;
  double scaleSheetValue_ = 0.0;
  double scaleDrawingValue_ = 0.0;
};
