// Windows without a screen: a process-wide table of window records with
// their classes, parents, texts, rectangles and states, and message delivery
// to their window procedures (sent at once, or posted and dispatched when the
// host drains the queue). Coordinates are plain rectangles: a window's screen
// position is the sum of its own and its parents' offsets.
#pragma once

#include <string>

#include "platform/win32/types.h"

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using WNDENUMPROC = BOOL (*)(HWND window, LPARAM context);

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HCURSOR hCursor = nullptr;
  const char* lpszMenuName = nullptr;
  const char* lpszClassName = nullptr;
};

// The lParam of WM_CREATE.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  INT_PTR hMenu = 0;  // a child's control id
  HWND hwndParent = nullptr;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  const char* lpszName = nullptr;
  const char* lpszClass = nullptr;
  DWORD dwExStyle = 0;
};

// A message as the message loop holds it before delivering it.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
};

inline constexpr DWORD WS_OVERLAPPED = 0x00000000;
inline constexpr DWORD WS_TABSTOP = 0x00010000;
inline constexpr DWORD WS_GROUP = 0x00020000;
inline constexpr DWORD WS_BORDER = 0x00800000;
// Kept but not acted on: headless windows draw into rasters of their own.
inline constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
inline constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
inline constexpr DWORD WS_DISABLED = 0x08000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_POPUP = 0x80000000;

inline constexpr int GWLP_WNDPROC = -4;
inline constexpr int GWLP_HINSTANCE = -6;
inline constexpr int GWLP_ID = -12;
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr int GWLP_USERDATA = -21;

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

inline constexpr UINT GW_HWNDFIRST = 0;
inline constexpr UINT GW_HWNDLAST = 1;
inline constexpr UINT GW_HWNDNEXT = 2;
inline constexpr UINT GW_HWNDPREV = 3;
inline constexpr UINT GW_OWNER = 4;
inline constexpr UINT GW_CHILD = 5;

// wParam of WM_SIZE.
inline constexpr WPARAM SIZE_RESTORED = 0;

// Class names compare without regard to case. 0 when the name is taken.
ATOM RegisterClass(const WNDCLASS* windowClass);
// Refused while windows of the class exist.
BOOL UnregisterClass(const char* className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* windowClass);
int GetClassName(HWND window, char* buffer, int size);

// Sends WM_CREATE (an answer of -1 destroys the window and gives null), then
// WM_SIZE and WM_MOVE. A null parent (or the desktop) makes a top-level window.
HWND CreateWindowEx(DWORD exStyle, const char* className, const char* text, DWORD style, int x, int y, int width,
                    int height, HWND parent, INT_PTR id, HINSTANCE instance, void* param);
// WM_DESTROY goes to the window first, while its children still exist, then
// the children are destroyed; the records go children first. A window may
// destroy itself inside its own procedure: its record lives until the
// procedure returns. Capture, focus, timers and posted messages of a
// destroyed window are dropped.
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// Keeps the text (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH) and the check
// state (BM_SETCHECK, BM_GETCHECK) in the record, destroys on WM_CLOSE, and
// offers WM_SETCURSOR to the parent before setting the class cursor.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// 0 for a window that does not exist.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
// The first posted message for window (null: any) in first..last (both 0:
// any); PM_REMOVE takes it from the queue. FALSE when there is none.
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);

HWND GetParent(HWND window);
// Answers the previous parent; refuses a parent inside the window itself.
HWND SetParent(HWND window, HWND parent);
BOOL IsChild(HWND parent, HWND window);
// Siblings in creation order.
HWND GetWindow(HWND window, UINT relation);
// Every descendant, depth first; stops when the callback answers FALSE.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM context);
HWND GetDesktopWindow();

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL SetDlgItemText(HWND dialog, int id, const char* text);
UINT GetDlgItemText(HWND dialog, int id, char* buffer, int size);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);

// UTF-8 text. GetWindowText copies at most size-1 bytes without splitting a
// character and answers the bytes copied.
BOOL SetWindowText(HWND window, const char* text);
int GetWindowText(HWND window, char* buffer, int size);
int GetWindowTextLength(HWND window);

// Answers whether the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
// Answers whether the window was visible before.
BOOL ShowWindow(HWND window, int command);
// Visible when the window and all its parents are.
BOOL IsWindowVisible(HWND window);

BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
// Positions are relative to the parent's client area; WM_MOVE and WM_SIZE go
// out for what changed.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Z-order is not kept: insertAfter is ignored.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);

// GWLP_WNDPROC, GWLP_HINSTANCE, GWLP_ID, GWL_STYLE, GWL_EXSTYLE, GWLP_USERDATA;
// the setter answers the previous value.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND window, int index);

// Painting is a pending flag: UpdateWindow clears it and sends WM_PAINT.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL ValidateRect(HWND window, const RECT* rect);
BOOL UpdateWindow(HWND window);

namespace platform {

// Delivers posted messages in order until the queue is empty, including the
// ones posted meanwhile; answers how many were delivered.
int DispatchPostedMessages();
bool IsPaintPending(HWND window);
// The whole of the window's text.
std::string WindowText(HWND window);

}  // namespace platform
