// CSheetNameDlg: the small dialog in which the rename command asks for the
// active sheet's new name.
#pragma once

#include "platform/mfc/dialog.h"
#include "platform/mfc/string.h"

class CSheetNameDlg : public CDialog {
 public:
  // The longest name the dialog takes.
  static constexpr int kMaxNameLength = 15;

  CSheetNameDlg();

  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;

  CString name;
};
