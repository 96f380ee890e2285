// ZUnitEdit: an edit field for a distance, an angle or an area. It shows its
// value in the user's units and reads what the user typed with the host's
// unit parser when Return is pressed, reporting to its parent.
#pragma once

#include "platform/mfc/wnd.h"

class ZUnitEdit : public CWnd {
  DECLARE_DYNAMIC(ZUnitEdit)

 public:
  ZUnitEdit() = default;

  // Database units (millimetres, radians, square millimetres); 0.0 until a
  // value was set or entered.
  double GetValue() const { return value_; }
  // Shows the value in the user's units of the field's kind.
  void SetValue(double value);
  // 1 distance, 2 angle, 3 plain number, 13 area; another kind is refused and
  // changes nothing.
  void SetUnitType(int kind);
  int GetUnitType() const { return kind_; }
  // The field shows and reads its values in this unit, whatever the user's
  // unit is; 0 goes back to the user's.
  void SetLocalUnits(int unit);

  // Return: empty text withdraws the value (ZM_VALUE_WITHDRAWN to the
  // parent); text the unit parser accepts becomes the value, is shown again in
  // the user's units and is reported (ZM_VALUE_ENTERED); other text is
  // refused with a beep and its reason in the log, and nothing changes.
  void OnKeyDown(UINT key, UINT repeat, UINT flags);

 protected:
  LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowValue();

  double value_ = 0.0;
  int kind_ = 1;
  int localUnit_ = 0;
};

// A unit edit for distances, and one for angles, as ribbon templates name them.
class ZDistanceEdit : public ZUnitEdit {
  DECLARE_DYNAMIC(ZDistanceEdit)

 public:
  ZDistanceEdit() { SetUnitType(1); }
  // The window class "ZDistanceEdit", so that templates can use it.
  static BOOL RegisterControlClass();
};

class ZAngleEdit : public ZUnitEdit {
  DECLARE_DYNAMIC(ZAngleEdit)

 public:
  ZAngleEdit() { SetUnitType(2); }
  static BOOL RegisterControlClass();
};

// A unit edit for a plain number without a unit, as a scale factor is.
class ZNumberEdit : public ZUnitEdit {
  DECLARE_DYNAMIC(ZNumberEdit)

 public:
  ZNumberEdit() { SetUnitType(3); }
  static BOOL RegisterControlClass();
};
