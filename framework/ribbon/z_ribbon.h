// ZRibbon: a command's ribbon, the dialog section of key-in fields shown in
// the host's ribbon bar while its command runs. It keeps which field has the
// focus and which fields the user entered, moves the focus on to the next
// field not yet entered, and passes the fields' reports, the section's
// commands, keys and accelerator characters on to its command.
#pragma once

#include <memory>
#include <vector>

#include "framework/command/msg_target.h"
#include "host/control/dialog_bar.h"
#include "host/control/section_dlg.h"

// One key-in field of a ribbon, in focus order.
class RibbonField : public CObject {
 public:
  RibbonField(int id, int isEntered) : controlId(id), entered(isEntered) {}
  int controlId;
  int entered;  // 0 or 1
};

// Messages the ribbon sends to its command.
inline constexpr UINT kRibbonAcceleratorMessage = 0x1082;  // wParam = the typed character

class ZRibbon : public ZSectionDlg {
  DECLARE_DYNCREATE(ZRibbon)

 public:
  // For dynamic creation: a section of template 0 and no fields.
  ZRibbon();
  // bar null: the main frame's ribbon bar. With a bar the section is created
  // from the template in `resources` as a child of the bar.
  ZRibbon(IUnknown* document, ZMsgTarget* owner, UINT templateId, HINSTANCE resources, ZDialogBar* bar);
  ~ZRibbon() override;

  virtual HRESULT Hide();
  virtual HRESULT Show();

  void AddField(int controlId);
  // 0.0 when the section has no such control.
  double GetFieldValue(int controlId);
  // Nonzero when the control is a unit edit, or FocusField's answer with focus.
  int SetFieldValue(int controlId, double value, int focus);
  // An unknown id does nothing.
  void SetFieldEntered(int controlId, int entered);
  void SetFieldValueAndEntered(int controlId, double value, int entered, int focus);
  // Selects the control's text and gives it the focus. 0 when the section
  // has no such control or no window has the focus.
  int FocusField(int controlId);
  void FocusCurrentField();
  int MarkEntered(int controlId);
  void MoveToNextField();

  HRESULT SetAcceleratorTarget(ZMsgTarget* target);
  // More than 10 characters: E_FAIL and nothing changes.
  HRESULT SetAcceleratorKeys(int count, const char* keys);

  int GetCurrentField() const { return currentField_; }
  int GetLastField() const { return lastField_; }
  int IsShown() const { return shown_; }
  ZMsgTarget* GetOwner() const { return owner_; }

  BOOL PreTranslateMessage(MSG* message) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // Enter never closes a ribbon.
  void OnOK() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnValueEntered(WPARAM wParam, LPARAM lParam);
  LRESULT OnValueWithdrawn(WPARAM wParam, LPARAM lParam);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnKeyUp(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

  RibbonField* FindField(int controlId) const;

  std::vector<std::unique_ptr<RibbonField>> fields_;
  int currentField_ = -1;
  int lastField_ = -1;
  char acceleratorKeys_[10] = {};
  int acceleratorsOn_ = 0;
  int acceleratorCount_ = 0;
  ZMsgTarget* owner_ = nullptr;              // not owned
  ZMsgTarget* acceleratorTarget_ = nullptr;  // not owned
  IUnknown* document_ = nullptr;             // not referenced; for subclasses
  HINSTANCE resourceInstance_ = nullptr;
  ZDialogBar* dialogBar_ = nullptr;
  int shown_ = 0;
};
