// Modal dialogs without a screen: windows from templates, the modal driver
// that answers them, and the dialog's own OK and Cancel.
#include "platform/mfc/dialog.h"

#include <algorithm>
#include <vector>

#include "platform/mfc/data_exchange.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/messages.h"
#include "platform/win32/resources.h"

// Builds dialog windows from resource templates and runs them without a message loop of its own:
// DoModal creates the window, fills its controls, lets the installed driver act on them, then
// tears the window down. Button commands arrive through OnCommand and may end in EndDialog, which
// only records the result and clears open_; DoModal reads both after the driver returns. Modeless
// dialogs share the building steps but stay listed until destruction. The driver pointer and that
// list are shared by all dialogs, without a lock.
DEFINE_RUNTIME_CLASS(CDialog, CWnd, nullptr)

namespace platform {
namespace {

constexpr const char* kDialogClass = "#32770";

// The driver is borrowed: nothing here deletes it, so it must outlive every dialog that uses it.
ModalDriver*& Driver() {
  static ModalDriver* driver = nullptr;
  return driver;
}

// Newest last; a dialog leaves at its destruction.
std::vector<CDialog*>& ModelessDialogs() {
  static std::vector<CDialog*> dialogs;
  return dialogs;
}

}  // namespace

const char* DialogWindowClass() {
  WNDCLASS windowClass;
  if (!GetClassInfo(nullptr, kDialogClass, &windowClass)) {
    windowClass.lpfnWndProc = &::DefWindowProc;
    windowClass.lpszClassName = kDialogClass;
    RegisterClass(&windowClass);
  }
  return kDialogClass;
}

void SetModalDriver(ModalDriver* driver) { Driver() = driver; }
ModalDriver* GetModalDriver() { return Driver(); }

HWND CreateTemplateWindow(UINT templateId, HWND parent, DWORD style, int x, int y) {
  const HINSTANCE instance = AfxFindResourceHandle(MAKEINTRESOURCE(static_cast<WORD>(templateId)), RT_DIALOG);
  const DialogTemplate* dialog = FindDialogTemplate(instance, static_cast<int>(templateId));
  if (dialog == nullptr) return nullptr;
  const HWND window = CreateWindowEx(0, DialogWindowClass(), dialog->caption.c_str(), style & ~WS_VISIBLE, x, y,
                                     DialogPixelsAcross(dialog->size.cx), DialogPixelsDown(dialog->size.cy), parent,
                                     static_cast<INT_PTR>(templateId), instance, nullptr);
  if (window == nullptr) return nullptr;
  for (const DialogControl& control : dialog->controls) {
    // Width is converted from the difference in units, so equal controls stay equal wherever they
    // stand: left 7 and right 56 give x 10 and width 73 (49 * 6 / 4), while the converted edges,
    // 10 and 84, lie 74 apart.
    const HWND child = CreateWindowEx(0, control.className.c_str(), control.text.c_str(), control.style,
                                      DialogPixelsAcross(control.rect.left), DialogPixelsDown(control.rect.top),
                                      DialogPixelsAcross(control.rect.right - control.rect.left),
                                      DialogPixelsDown(control.rect.bottom - control.rect.top), window, control.id, instance,
                                      nullptr);
    if (child == nullptr) {
      ::DestroyWindow(window);
      return nullptr;
    }
  }
  return window;
}

ModalWindow* ShownModelessDialog() {
  const std::vector<CDialog*>& dialogs = ModelessDialogs();
  for (auto each = dialogs.rbegin(); each != dialogs.rend(); ++each) {
    if ((*each)->m_hWnd != nullptr && IsWindowVisible((*each)->m_hWnd)) return *each;
  }
  return nullptr;
}

}  // namespace platform

CDialog::~CDialog() {
  // Unlisted before the window goes, so ShownModelessDialog cannot hand out a half-destroyed
  // dialog; for a modal one this erases nothing.
  std::erase(platform::ModelessDialogs(), this);
  DestroyDialogWindow();
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  templateId_ = templateId;
  if (!CreateFromTemplate(parent != nullptr ? parent->m_hWnd : nullptr, WS_POPUP, 0, 0)) return FALSE;
  // Set before OnInitDialog, so an override that calls EndDialog there is not overwritten.
  open_ = true;
  platform::ModelessDialogs().push_back(this);
  OnInitDialog();
  return TRUE;
}

BOOL CDialog::CreateFromTemplate(HWND parent, DWORD style, int x, int y) {
  if (m_hWnd != nullptr) return FALSE;
  const HWND window = platform::CreateTemplateWindow(templateId_, parent, style, x, y);
  if (window == nullptr) return FALSE;
  SubclassWindow(window);
  return TRUE;
}

void CDialog::DestroyDialogWindow() {
  const HWND window = m_hWnd;
  if (window == nullptr) return;
  UnsubclassWindow();
  ::DestroyWindow(window);
}

INT_PTR CDialog::DoModal() {
  if (!CreateFromTemplate(nullptr, WS_POPUP, 0, 0)) return -1;
  open_ = true;
  // Preset so that an OnCancel override which never calls EndDialog still yields IDCANCEL; the
  // window is destroyed below either way.
  result_ = IDCANCEL;
  OnInitDialog();
  ShowWindow(m_hWnd, SW_SHOW);
  platform::ModalDriver* driver = platform::GetModalDriver();
  if (driver != nullptr) {
    driver->Opened(*this, 0);
    driver->PageShown(m_hWnd, templateId_);
    driver->Drive(*this);
  }
  if (open_) OnCancel();
  if (driver != nullptr) driver->Closed(*this, result_);
  DestroyDialogWindow();
  return result_;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  // A refused value leaves the dialog open and the driver untold, so the driver can correct the
  // control and press OK again.
  if (!UpdateData(TRUE)) return;
  if (platform::ModalDriver* driver = platform::GetModalDriver()) driver->PageTaken(m_hWnd, templateId_);
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::EndDialog(int result) {
  result_ = result;
  open_ = false;
}

BOOL CDialog::UpdateData(BOOL save) {
  CDataExchange exchange(this, save);
  DoDataExchange(&exchange);
  return exchange.Failed() ? FALSE : TRUE;
}

std::string CDialog::Caption() const {
  char text[256] = {};
  // A caption longer than 255 characters is cut to fit the terminator.
  if (m_hWnd != nullptr) GetWindowText(m_hWnd, text, static_cast<int>(sizeof text));
  return text;
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class goes first, so a handler that takes IDOK or IDCANCEL there replaces the default
  // OnOK or OnCancel.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  return platform::HandleOkOrCancel(*this, wParam);
}
