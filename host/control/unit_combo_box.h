// ZUnitComboBox: a combo box of values in the user's units, whose edit text
// takes a typed value as a unit edit does (Return reports it to the parent).
#pragma once

#include "platform/mfc/wnd.h"

class ZUnitComboBox : public CWnd {
  DECLARE_DYNAMIC(ZUnitComboBox)

 public:
  ZUnitComboBox() = default;

  // Database units; 0.0 until a value was set or entered.
  double GetValue() const { return value_; }
  // Shows the value in the user's units as the combo box's text.
  void SetValue(double value);
  // 1 distance, 2 angle, 13 area; another kind changes nothing.
  void SetUnitType(int kind);
  // Adds the database value, as the user's units show it, to the list.
  void AddListedValue(double value);

  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  // A listed value picked: read and reported as a typed one is.
  void TakePickedEntry();

 protected:
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  double value_ = 0.0;
  int kind_ = 1;
};

// A unit combo box for angles, as ribbon templates name it.
class ZAngleComboBox : public ZUnitComboBox {
  DECLARE_DYNAMIC(ZAngleComboBox)

 public:
  ZAngleComboBox() { SetUnitType(2); }
  // The window class "ZAngleComboBox" on the standard combo box.
  static BOOL RegisterControlClass();
};
