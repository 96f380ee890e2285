// The main frame of the headless host: one top-level window per process with
// the ribbon bar across its top.
#include "host/framekit/ribbon_bar.h"

#include <memory>

namespace {

constexpr const char* kFrameClass = "ZMainFrame";

struct MainFrame {
  HWND window = nullptr;
  std::unique_ptr<ZDialogBar> ribbonBar;
};

MainFrame& Frame() {
  static MainFrame frame;
  return frame;
}

void RegisterFrameClass() {
  static const bool registered = [] {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = &DefWindowProc;
    windowClass.lpszClassName = kFrameClass;
    return RegisterClass(&windowClass) != 0;
  }();
  (void)registered;
}

}  // namespace

BOOL OpenMainFrame() {
  MainFrame& frame = Frame();
  if (frame.window != nullptr) return TRUE;
  RegisterFrameClass();
  frame.window = CreateWindowEx(0, kFrameClass, "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 1024, 768, nullptr, 0, nullptr,
                                nullptr);
  if (frame.window == nullptr) return FALSE;
  frame.ribbonBar = std::make_unique<ZDialogBar>();
  if (!frame.ribbonBar->Create(frame.window, kRibbonBarId)) {
    CloseMainFrame();
    return FALSE;
  }
  return TRUE;
}

void CloseMainFrame() {
  MainFrame& frame = Frame();
  frame.ribbonBar.reset();
  if (frame.window != nullptr) DestroyWindow(frame.window);
  frame.window = nullptr;
}

HWND GetMainFrameWindow() { return Frame().window; }

ZDialogBar* GetRibbonDialogBar() { return Frame().ribbonBar.get(); }
