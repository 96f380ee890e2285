// CKstvCursor: the options page of the locate and inference zones and of
// showing relationships after a pause, with a preview of the locate cursor.
#pragma once

#include "platform/mfc/property_sheet.h"

class CKstvCursor : public CPropertyPage {
 public:
  CKstvCursor();

  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void OnToleranceChange();
  LRESULT OnPaint(WPARAM, LPARAM);
  void DrawPreview();

  int toleranceZone_ = 4;
  int intentZone_ = 7;
  int showOnPause_ = -1;
};
