// Dialog data exchange: members bound to their dialog's controls, read from
// them (with validation) or shown in them. The first refused value shows
// its message, puts the focus on its control and stops the exchange.
#pragma once

#include <string>

#include "platform/mfc/string.h"
#include "platform/mfc/wnd.h"

class CDialog;

class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

  CDialog* m_pDlgWnd;
  BOOL m_bSaveAndValidate;

  // The control that the next validation speaks of; null when the dialog
  // has no such control.
  HWND PrepareCtrl(int id);
  // Gives the prepared control the focus and stops the exchange.
  void Fail();
  bool Failed() const { return failed_; }
  // The control the last exchange prepared.
  HWND LastControl() const { return lastControl_; }

 private:
  HWND lastControl_ = nullptr;
  bool failed_ = false;
};

// A refused value's message, in the application's message box.
void AfxShowRefusal(const std::string& text);

// A check box: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* exchange, int id, int& value);
// An edit's text as a decimal integer; any other text is refused.
void DDX_Text(CDataExchange* exchange, int id, int& value);
// Refuses a value saved outside [minimum, maximum] with the range message.
void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum);

// An unsigned number, a decimal number and a text, as typed in an edit.
void DDX_Text(CDataExchange* exchange, int id, UINT& value);
void DDX_Text(CDataExchange* exchange, int id, double& value);
void DDX_Text(CDataExchange* exchange, int id, CString& value);
// Shown: the prepared edit takes at most `maximum` characters typed; saved:
// a longer text is refused with the length message.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int maximum);
void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum);
// A group of radio buttons from the first id up to the next control that
// starts a group: the index of the checked one, -1 none.
void DDX_Radio(CDataExchange* exchange, int firstId, int& value);
