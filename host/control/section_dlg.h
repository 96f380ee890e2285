// ZSectionDlg: a dialog section, a modeless child dialog built from a dialog
// template of the locale resources and shown inside a bar. Its controls are
// real child windows with their template ids; host controls get their objects.
#pragma once

#include <memory>
#include <vector>

#include "platform/mfc/wnd.h"

class ZDialogBar;

class ZSectionDlg : public CWnd {
  DECLARE_DYNAMIC(ZSectionDlg)

 public:
  ZSectionDlg() = default;
  explicit ZSectionDlg(UINT templateId) : templateId_(templateId) {}
  // Leaves its bar and destroys its window.
  ~ZSectionDlg() override;

  // Builds the section from its template, found through the current resource
  // handle, as a hidden child of parent, one child window per control, then
  // runs OnInitDialog. FALSE, nothing left behind, when the parent has no
  // window, the section has one already, the template is missing or a
  // control's class is not registered.
  BOOL Create(CWnd* parent);
  BOOL DestroyWindow();
  UINT GetTemplateId() const { return templateId_; }

  // Null when the section has no such control.
  HWND GetDlgItem(int id) const;
  // The object behind a control (a host control's, or one that subclassed
  // it), or null.
  CWnd* GetControl(int id) const;

  virtual BOOL OnInitDialog();
  // Return outside a control that takes it: a section closes (hides).
  virtual void OnOK();
  // Dialog navigation for a key message meant for the section or one of its
  // controls: Tab moves the focus to the next tab stop, Return goes to OnOK
  // unless the focused control takes all keys. TRUE when the key was used.
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  friend class ZDialogBar;

  BOOL CreateControls();

  UINT templateId_ = 0;
  ZDialogBar* bar_ = nullptr;  // the bar that shows the section, not owned
  std::vector<std::unique_ptr<CWnd>> hostControls_;
};
