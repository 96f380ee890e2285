// CSInfoDlg: the setup sheet's information page. It edits the sheet's name;
// its four further fields are shown read-only and reach nothing.
#pragma once

#include "platform/mfc/property_sheet.h"
#include "platform/mfc/string.h"
#include "sheets/sheet_setup_record.h"

class CSInfoDlg : public CPropertyPage {
 public:
  CSInfoDlg();

  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;

  SheetSetupRecord* record = nullptr;

 private:
  CString name_;
  CString unconnected_[4];
};
