// CSkGeneralPage: the first page of the element properties sheet for one
// selected element. Its template decides the element kind, the values it
// shows and those it writes at OK: only the values the user entered, each
// change announced to the associations first.
#pragma once

#include <map>
#include <set>

#include "editing/general_page_kinds.h"
#include "editing/properties_sheet.h"
#include "editing/property_page_fields.h"
#include "host/control/unit_edit.h"
#include "host/zengine/iz_select_set.h"

class CSkGeneralPage : public CPropertyPage, public PropertiesPageWrite {
 public:
  explicit CSkGeneralPage(UINT templateId);
  ~CSkGeneralPage() override;

  // Set by the creating command; not counted.
  void SetSelectSet(IZSelectSet* selection) { selection_ = selection; }

  BOOL OnInitDialog() override;
  BOOL WriteValues() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The page's value of a field (0 for one it has not).
  double ValueOf(int id) const;
  void ShowValues();
  void ShowGroupInformation();
  void TakeEnteredValue(int id);
  ZUnitEdit* EditOf(int id) const;

  const GeneralPageKind* kind_;
  IZSelectSet* selection_ = nullptr;
  IUnknown* element_ = nullptr;  // of the kind's interface, counted
  std::map<int, double> values_;
  UnitEdits edits_;
  // The rows of the kind's table whose values the user entered.
  std::set<const GeneralPageValue*> changed_;
};
