// CDialog: a modal dialog run headless. DoModal builds the window and its
// controls from the template in the resources, initialises the dialog and
// hands it to the modal driver, who plays the person in front of it; a
// dialog still open when the driver is done ends as by Cancel.
#pragma once

#include <string>

#include "platform/mfc/wnd.h"
#include "platform/win32/messages.h"

class CDataExchange;

namespace platform {

// What a person can reach in an open modal dialog or property sheet.
class ModalWindow {
 public:
  virtual ~ModalWindow() = default;
  virtual std::string Caption() const = 0;
  // The control of that id, its page brought to the front first; null when
  // no page of the window has it, or the page left refused its values.
  virtual HWND ShowControl(int id) = 0;
  // As a click on the tab of page index (from 0); FALSE when there is no
  // such page or the page left refused its values.
  virtual BOOL ShowPage(int index) = 0;
  virtual BOOL IsOpen() const = 0;
};

// Whoever answers modal dialogs: a test or the host program's script.
class ModalDriver {
 public:
  virtual ~ModalDriver() = default;
  // The dialog opens on page (0 for a plain dialog); its pages follow.
  virtual void Opened(ModalWindow& window, int page) = 0;
  // The dialog is initialised and shown: set its controls, press its buttons.
  virtual void Drive(ModalWindow& window) = 0;
  // A page (or a plain dialog) has been shown; templateId names it.
  virtual void PageShown(HWND page, UINT templateId) = 0;
  // OK took the page's values.
  virtual void PageTaken(HWND page, UINT templateId) = 0;
  virtual void Closed(ModalWindow& window, int button) = 0;
};

// Null: every modal dialog ends as by Cancel as soon as it is shown.
void SetModalDriver(ModalDriver* driver);
ModalDriver* GetModalDriver();

// The window class of dialogs and sheets, registered on first use.
const char* DialogWindowClass();
// Dialog units of the system's dialog font in pixels: 4 across are 6
// pixels, 8 down 13.
inline int DialogPixelsAcross(LONG units) { return static_cast<int>(units * 6 / 4); }
inline int DialogPixelsDown(LONG units) { return static_cast<int>(units * 13 / 8); }

// The OK and Cancel buttons of a dialog or sheet, as its handlers hear
// them; FALSE for any other command.
template <class Window>
BOOL HandleOkOrCancel(Window& window, WPARAM wParam) {
  switch (LOWORD(wParam)) {
    case IDOK:
      window.OnOK();
      return TRUE;
    case IDCANCEL:
      window.OnCancel();
      return TRUE;
    default:
      return FALSE;
  }
}

// A hidden window of the template (found through the resource handles)
// with one child window a control, its size and the controls' places in
// pixels of the system dialog font. Null, nothing left, when the template is
// missing or a control's class is not registered.
HWND CreateTemplateWindow(UINT templateId, HWND parent, DWORD style, int x, int y);

// The modeless dialog made last whose window is shown, which takes what a
// person does at once; null when none is shown.
ModalWindow* ShownModelessDialog();

}  // namespace platform

class CDialog : public CWnd, public platform::ModalWindow {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : templateId_(templateId) { (void)parent; }
  ~CDialog() override;

  // IDOK or IDCANCEL (or what EndDialog was given); -1 when the dialog
  // could not be built.
  virtual INT_PTR DoModal();
  // Modeless: builds the window from the template under parent and
  // initialises it, hidden until its owner shows it; FALSE when it cannot
  // be built. The window goes with the dialog.
  BOOL Create(UINT templateId, CWnd* parent = nullptr);
  virtual BOOL OnInitDialog();
  // Takes and validates the values; only then closes with IDOK.
  virtual void OnOK();
  virtual void OnCancel();
  void EndDialog(int result);
  // save TRUE: controls to members, validated; FALSE: members to controls.
  // FALSE when a value was refused.
  BOOL UpdateData(BOOL save = TRUE);

  HWND GetDlgItem(int id) const { return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, id) : nullptr; }
  UINT GetTemplateId() const { return templateId_; }

  std::string Caption() const override;
  HWND ShowControl(int id) override { return GetDlgItem(id); }
  BOOL ShowPage(int index) override { return index == 0; }
  BOOL IsOpen() const override { return open_; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Builds the window from the template under parent; FALSE when it cannot.
  BOOL CreateFromTemplate(HWND parent, DWORD style, int x, int y);
  void DestroyDialogWindow();

 private:
  UINT templateId_ = 0;
  bool open_ = false;
  int result_ = -1;
};
