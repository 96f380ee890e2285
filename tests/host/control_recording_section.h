// A section that writes down the reports and commands its controls send it,
// and whether its OnOK ran, and a fixture that shows one of template 7001.
#pragma once

#include <algorithm>
#include <vector>

#include "tests/host/control_fixture.h"

#include "host/control/section_dlg.h"
#include "platform/win32/messages.h"

// Keeps what controls send to their section so that tests can look for it afterwards. Each message
// is noted and then handed on to ZSectionDlg, which handles it as usual. Only the message and its
// wParam are kept, not the lParam.
struct SectionReport {
  UINT message;
  WPARAM wParam;
  friend bool operator==(const SectionReport&, const SectionReport&) = default;
};

class RecordingSection : public ZSectionDlg {
 public:
  explicit RecordingSection(UINT templateId) : ZSectionDlg(templateId) {}

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Messages from WM_USER upwards include the controls' own reports, such as a picked line
    // style.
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

class RecordingSectionFixture : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    // The base SetUp must come first: it loads the templates, registers the control classes and
    // opens the frame that holds the bar.
    ASSERT_TRUE(section_.Create(GetRibbonDialogBar()));
    ShowWindow(section_.GetSafeHwnd(), SW_SHOW);
  }
  void TearDown() override {
    // The section's window goes before the frame that contains it and the resources it was built
    // from.
    section_.DestroyWindow();
    ControlFixture::TearDown();
  }
  bool Reported(UINT message, WPARAM wParam) const {
    return std::find(section_.reports.begin(), section_.reports.end(), SectionReport{message, wParam}) !=
           section_.reports.end();
  }

  RecordingSection section_{7001};
};
