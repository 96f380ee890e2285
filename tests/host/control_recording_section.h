// A section that writes down the reports and commands its controls send it,
// and whether its OnOK ran, for the control tests to read.
#pragma once

#include <vector>

#include "host/control/section_dlg.h"
#include "platform/win32/messages.h"

struct SectionReport {
  UINT message;
  WPARAM wParam;
  friend bool operator==(const SectionReport&, const SectionReport&) = default;
};

class RecordingSection : public ZSectionDlg {
 public:
  explicit RecordingSection(UINT templateId) : ZSectionDlg(templateId) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND || message == WM_NOTIFY || message >= WM_USER) reports.push_back({message, wParam});
    return ZSectionDlg::WindowProc(message, wParam, lParam);
  }
  void OnOK() override {
    ++okCount;
    ZSectionDlg::OnOK();
  }

  std::vector<SectionReport> reports;
  int okCount = 0;
};
