// CWnd: a command target that receives window messages. Most of the system's
// windows are window-less (m_hWnd stays null): messages reach them only by a
// direct call of WindowProc, and the message map dispatches them. A real
// window can be subclassed so that its messages go through the map too.
#pragma once

#include "platform/mfc/cmd_target.h"
#include "platform/win32/window.h"

class CDataExchange;

class CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)

 public:
  CWnd() = default;
  explicit CWnd(IUnknown* outer) : CCmdTarget(outer) {}
  // Lets go of a subclassed window; the window itself stays.
  ~CWnd() override;

  HWND m_hWnd = nullptr;
  HWND GetSafeHwnd() const { return m_hWnd; }

  // Routes the window's messages to WindowProc; unmapped ones go to the
  // window's own procedure. FALSE for no window or one already subclassed.
  // The window's destruction ends the subclassing.
  BOOL SubclassWindow(HWND window);
  // Gives the window its own procedure back; answers the window.
  HWND UnsubclassWindow();
  // The CWnd that subclassed window, or null.
  static CWnd* FromHandlePermanent(HWND window);

  // The message map's answer, or DefWindowProc's for an unmapped message.
  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // FALSE when nothing in the message map takes the message.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  // WM_COMMAND: id in the low word of wParam (id 0 is no command); the
  // notification code in the high word when it comes from a control
  // (lParam nonzero), else 0.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // The window's default processing (its own procedure when subclassed); 0
  // for a window-less CWnd.
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void DoDataExchange(CDataExchange* exchange);
  // The message loop offers a key message to the windows that hold its
  // target, innermost first; TRUE when this one used it.
  virtual BOOL PreTranslateMessage(MSG*) { return FALSE; }

 protected:
  // Default processing of the message being dispatched, for handlers that
  // pass it on after their own work.
  LRESULT Default();

 private:
  struct Message {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
  };
  static LRESULT RouteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Message current_;
  WNDPROC previousProcedure_ = nullptr;
};

// An entry that sends the message to default processing, hiding a base
// class's handler of it.
constexpr MessageMapEntry MapDefault(UINT message) {
  return {message, 0, 0, 0, [](CCmdTarget& target, UINT sent, WPARAM wParam, LPARAM lParam) -> LRESULT {
            return static_cast<CWnd&>(target).DefWindowProc(sent, wParam, lParam);
          }};
}
