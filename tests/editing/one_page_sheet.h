// The properties sheet of one page shown for a selection, as a properties
// command shows it, with the test locale's templates and a test's driver
// answering it.
#pragma once

#include "editing/properties_sheet.h"
#include "host/zengine/select_set.h"
#include "platform/mfc/module_state.h"
#include "tests/framework/test_locale.h"

// DoModal's answer.
template <class Page>
int ShowOnePageSheet(Page& page, host::SelectSet& selection, platform::ModalDriver& driver) {
  platform::SetModalDriver(&driver);
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(TestLocaleInstance());
  int answer = 0;
  {
    CSkPropertiesSheet sheet("Properties");
    page.SetSelectSet(&selection);
    sheet.SetSelectSet(&selection);
    sheet.AddPage(&page);
    answer = sheet.DoModal();
  }
  AfxSetResourceHandle(previous);
  platform::SetModalDriver(nullptr);
  return answer;
}
