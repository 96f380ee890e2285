// CSBorderDlg: the setup sheet's border page: the four margins in unit
// edits, each kept within the sheet, and a preview of the sheet with them.
#pragma once

#include "platform/mfc/property_sheet.h"
#include "sheets/sheet_preview.h"
#include "sheets/page_unit_edits.h"
#include "sheets/sheet_setup_record.h"

class CSBorderDlg : public CPropertyPage {
 public:
  CSBorderDlg();

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnKillActive() override;

  SheetSetupRecord* record = nullptr;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  PageUnitEdits<4> edits_;
  // The record's margins shown in the edits.
  void LoadMargins();
  void ShowMargins();
  void TakeEdits();
  LRESULT OnValueEntered(WPARAM control, LPARAM);
  LRESULT OnPaint(WPARAM, LPARAM);
  void DrawPreview();

  SheetMargins margins_;
};
