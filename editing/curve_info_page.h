// CSkCurveInfoPage: a read-only view of a B-spline curve's nodes in its
// piecewise Bezier form: the node list, the chosen node's place and
// continuity, the curve's length and order, and its area when it is closed.
#pragma once

#include "editing/curve_node_data.h"
#include "editing/property_page_fields.h"
#include "platform/mfc/property_sheet.h"

class CSkCurveInfoPage : public CPropertyPage {
 public:
  CSkCurveInfoPage();

  // Set by the creating command; not counted.
  void SetSelectSet(IZSelectSet* selection) { selection_ = selection; }

  BOOL OnInitDialog() override;
  // Nothing is written: the form is let go.
  void OnOK() override { nodes_.Free(); }
  void OnCancel() override { nodes_.Free(); }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Load();
  void ShowNode(int listIndex);
  void Show();

  IZSelectSet* selection_ = nullptr;
  CurveNodeData nodes_;
  UnitEdits edits_;
  double nodeX_ = 0.0;
  double nodeY_ = 0.0;
  double length_ = 0.0;
  double area_ = 0.0;
  bool open_ = false;
  int continuityText_ = -2;  // -2 blank, else a string id
};
