// The main frame of the headless host: one top-level window per process with
// the ribbon bar across its top.
#include "host/framekit/ribbon_bar.h"

#include <algorithm>

#include "host/control/standard_controls.h"

namespace {

constexpr const char* kFrameClass = "ZMainFrame";

// Plain pointers, not owners: a frame left open at exit must not be torn
// down after the window table it lives in.
struct MainFrame {
  HWND window = nullptr;
  ZDialogBar* ribbonBar = nullptr;
  std::vector<ZDialogBar*> docked;  // not owned
};

MainFrame& Frame() {
  static MainFrame frame;
  return frame;
}

}  // namespace

BOOL OpenMainFrame() {
  MainFrame& frame = Frame();
  if (frame.window != nullptr) return TRUE;
  RegisterPlainWindowClass(kFrameClass);
  frame.window = CreateWindowEx(0, kFrameClass, "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 1024, 768, nullptr, 0, nullptr,
                                nullptr);
  if (frame.window == nullptr) return FALSE;
  frame.ribbonBar = new ZDialogBar;
  if (!frame.ribbonBar->Create(frame.window, kRibbonBarId)) {
    CloseMainFrame();
    return FALSE;
  }
  return TRUE;
}

void CloseMainFrame() {
  MainFrame& frame = Frame();
  delete frame.ribbonBar;
  frame.ribbonBar = nullptr;
  frame.docked.clear();
  if (frame.window != nullptr) DestroyWindow(frame.window);
  frame.window = nullptr;
}

HWND GetMainFrameWindow() { return Frame().window; }

ZDialogBar* GetRibbonDialogBar() { return Frame().ribbonBar; }

void DockBarInMainFrame(ZDialogBar* bar) {
  MainFrame& frame = Frame();
  if (bar == nullptr || std::find(frame.docked.begin(), frame.docked.end(), bar) != frame.docked.end()) return;
  frame.docked.push_back(bar);
  LayOutMainFrame();
}

void UndockBarFromMainFrame(ZDialogBar* bar) {
  MainFrame& frame = Frame();
  std::erase(frame.docked, bar);
  LayOutMainFrame();
}

void LayOutMainFrame() {
  int top = 0;
  for (ZDialogBar* bar : MainFrameBars()) {
    const HWND window = bar->GetSafeHwnd();
    if (!IsWindowVisible(window)) continue;
    RECT place;
    GetWindowRect(window, &place);
    MoveWindow(window, 0, top, place.right - place.left, place.bottom - place.top, TRUE);
    top += place.bottom - place.top;
  }
}

std::vector<ZDialogBar*> MainFrameBars() {
  const MainFrame& frame = Frame();
  std::vector<ZDialogBar*> bars;
  if (frame.ribbonBar != nullptr) bars.push_back(frame.ribbonBar);
  for (ZDialogBar* bar : frame.docked) {
    if (IsWindow(bar->GetSafeHwnd())) bars.push_back(bar);
  }
  return bars;
}
