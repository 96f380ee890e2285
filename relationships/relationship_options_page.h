// CKstvRelationships: the options page of which relationships the
// inference offers, one check box a kind with its picture beside it.
#pragma once

#include "platform/mfc/property_sheet.h"

class CKstvRelationships : public CPropertyPage {
 public:
  static constexpr int kBoxCount = 9;

  CKstvRelationships();

  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  LRESULT OnPaint(WPARAM, LPARAM);

  int checked_[kBoxCount] = {};
};
