// CKestrovaSheet: the options sheet of the relationship inference, with the
// relationships page and the cursor page, OK and Cancel at the right.
#pragma once

#include "platform/mfc/property_sheet.h"
#include "relationships/cursor_options_page.h"
#include "relationships/relationship_options_page.h"

class CKestrovaSheet : public CPropertySheet {
 public:
  CKestrovaSheet(const char* caption, UINT startPage);

  int OnCreate() override;
  // Every shown page writes its options, not only the one in front.
  void OnOK() override;

 private:
  CKstvRelationships relationships_;
  CKstvCursor cursor_;
};
