// Building a section from its dialog template, its controls as child windows
// with their host control objects, and the section's dialog navigation.
#include "host/control/section_dlg.h"

#include <algorithm>

#include "host/control/control_class.h"
#include "host/control/control_messages.h"
#include "host/control/dialog_bar.h"
#include "host/control/standard_controls.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/resources.h"

// Turns a dialog template into a child window holding one window per control, and attaches a host
// object wherever the control's class has a factory. Create makes the section first, then its
// controls, then calls OnInitDialog, so an override finds every control in place. Return travels
// from PreTranslateMessage as an IDOK command through OnCommand to OnOK.
DEFINE_RUNTIME_CLASS(ZSectionDlg, CWnd, nullptr)

namespace {

constexpr const char* kSectionClass = "ZSection";

// Dialog units of the system's dialog font: 4 horizontal units are 6 pixels,
// 8 vertical units 13 pixels.
int PixelsAcross(LONG units) { return static_cast<int>(units * 6 / 4); }
// Multiplying before dividing keeps the fraction until the end: 14 units give 182 / 8 = 22 pixels,
// where dividing first would give 13.
int PixelsDown(LONG units) { return static_cast<int>(units * 13 / 8); }

}  // namespace

ZSectionDlg::~ZSectionDlg() { DestroyWindow(); }

BOOL ZSectionDlg::Create(CWnd* parent) {
  if (parent == nullptr || parent->GetSafeHwnd() == nullptr || m_hWnd != nullptr) return FALSE;
  const HINSTANCE instance = AfxFindResourceHandle(MAKEINTRESOURCE(static_cast<WORD>(templateId_)), RT_DIALOG);
  const platform::DialogTemplate* dialog = platform::FindDialogTemplate(instance, static_cast<int>(templateId_));
  if (dialog == nullptr) return FALSE;
  RegisterStandardControlClasses();
  RegisterPlainWindowClass(kSectionClass);
  // A section lives inside its bar: a child, hidden until the bar shows it.
  const DWORD style = (dialog->style & ~(WS_POPUP | WS_VISIBLE)) | WS_CHILD;
  const HWND window = CreateWindowEx(0, kSectionClass, dialog->caption.c_str(), style, 0, 0,
                                     PixelsAcross(dialog->size.cx), PixelsDown(dialog->size.cy), parent->GetSafeHwnd(),
                                     static_cast<INT_PTR>(templateId_), instance, nullptr);
  if (window == nullptr) return FALSE;
  SubclassWindow(window);
  for (const platform::DialogControl& control : dialog->controls) {
    const HWND child = CreateWindowEx(0, control.className.c_str(), control.text.c_str(), control.style,
                                      PixelsAcross(control.rect.left), PixelsDown(control.rect.top),
                                      PixelsAcross(control.rect.right - control.rect.left),
                                      PixelsDown(control.rect.bottom - control.rect.top), window, control.id, instance,
                                      nullptr);
    if (child == nullptr) {
      // Takes the controls made so far down with the section, along with their objects.
      DestroyWindow();
      return FALSE;
    }
    // A class without a factory keeps just its window, so GetControl answers null for it unless
    // other code has subclassed it.
    if (const ControlFactory factory = FindHostControlFactory(control.className.c_str())) {
      hostControls_.emplace_back(factory());
      hostControls_.back()->SubclassWindow(child);
    }
  }
  // The answer is ignored: Create succeeds whatever an override returns.
  OnInitDialog();
  return TRUE;
}

BOOL ZSectionDlg::DestroyWindow() {
  // The bar holds a plain pointer to the section, so the section leaves it before going away.
  // There is no need to hide a window that is about to be destroyed.
  if (bar_ != nullptr) bar_->RemoveDialog(this, 0);
  const HWND window = m_hWnd;
  // The controls' windows go with the section's; their objects after them.
  const BOOL destroyed = window != nullptr && ::DestroyWindow(window);
  UnsubclassWindow();
  hostControls_.clear();
  return destroyed;
}

HWND ZSectionDlg::GetDlgItem(int id) const { return m_hWnd != nullptr ? ::GetDlgItem(m_hWnd, id) : nullptr; }

CWnd* ZSectionDlg::GetControl(int id) const {
  const HWND control = GetDlgItem(id);
  return control != nullptr ? CWnd::FromHandlePermanent(control) : nullptr;
}

BOOL ZSectionDlg::OnInitDialog() { return TRUE; }

void ZSectionDlg::OnOK() {
  if (m_hWnd != nullptr) ShowWindow(m_hWnd, SW_HIDE);
}

BOOL ZSectionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base class goes first, so a handler that takes IDOK there keeps OnOK from running.
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (LOWORD(wParam) != IDOK) return FALSE;
  OnOK();
  return TRUE;
}

BOOL ZSectionDlg::PreTranslateMessage(MSG* message) {
  if (message == nullptr || m_hWnd == nullptr || message->message != WM_KEYDOWN) return FALSE;
  if (message->hwnd != m_hWnd && !IsChild(m_hWnd, message->hwnd)) return FALSE;
  if (message->wParam == static_cast<WPARAM>(VK_TAB)) {
    if (const HWND next = GetNextDlgTabItem(m_hWnd, message->hwnd, GetKeyState(VK_SHIFT) < 0)) SetFocus(next);
    // Tab counts as used even when there is no next stop to move to.
    return TRUE;
  }
  if (message->wParam != static_cast<WPARAM>(VK_RETURN)) return FALSE;
  // The control that has the key decides: one that wants all keys gets Return itself, because
  // FALSE lets the message go on to it.
  if ((SendMessage(message->hwnd, WM_GETDLGCODE, message->wParam, reinterpret_cast<LPARAM>(message)) &
       DLGC_WANTALLKEYS) != 0) {
    return FALSE;
  }
  // Sent as a command rather than calling OnOK directly, so that OnCommand can offer it to other
  // handlers first.
  SendMessage(m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return TRUE;
}

