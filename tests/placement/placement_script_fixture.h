// The placement commands as the user drives them: host-program statements
// run in this process against the commands of the sketch2d library, then
// the document's elements and what the user was told read back.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/sketch_host/script.h"
#include "app/sketch_host/script_runner.h"
#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/comkit/create_instance.h"
#include "host/control/dialog_bar.h"
#include "host/control/section_dlg.h"
#include "host/framekit/ribbon_bar.h"
#include "platform/trace.h"
#include "platform/win32/input.h"
#include "platform/win32/registry.h"
#include "tests/fixtures/registered_application.h"

class PlacementScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    application_ = StartRegisteredApplication(&error);
    ASSERT_TRUE(application_) << error;
    // The main frame holds the ribbon bar; the user works in the view.
    OpenMainFrame();
    SetFocus(application_->view().window());
  }
  void TearDown() override {
    application_->Shutdown();
    platform::ResetInputState();
    // Switches a script set in the registry go with its test.
    platform::ClearRegistry();
  }

  // Runs the statements; the first refused one is its reason, else "".
  std::string Run(const std::string& script) {
    sketch_host::ScriptRunner runner(*application_.Get());
    for (const sketch_host::Statement& statement : sketch_host::ParseScript(script)) {
      const std::string refused = runner.Execute(statement);
      if (!refused.empty()) return refused;
    }
    return {};
  }

  // The saved form of the document's elements of one kind, in order.
  std::vector<nlohmann::json> Elements(const std::string& kind) {
    std::vector<nlohmann::json> found;
    const nlohmann::json saved = host::SaveDocument(application_->document());
    for (const nlohmann::json& element : saved["elements"]) {
      if (element["kind"] == kind) found.push_back(element["geometry"]);
    }
    return found;
  }
  std::size_t ElementCount() { return host::SaveDocument(application_->document())["elements"].size(); }
  // The shown ribbon field of that id, or null.
  HWND ShownField(int id) {
    HWND shown = nullptr;
    for (ZSectionDlg* section : GetRibbonDialogBar()->Sections()) {
      if (HWND field = section->GetDlgItem(id); field != nullptr && IsWindowVisible(field)) shown = field;
    }
    return shown;
  }
  // What the shown ribbon field of that id reads.
  std::string FieldText(int id) {
    char text[64] = {};
    if (HWND field = ShownField(id)) GetWindowText(field, text, static_cast<int>(sizeof text));
    return text;
  }
  bool FieldEnabled(int id) {
    HWND field = ShownField(id);
    return field != nullptr && IsWindowEnabled(field);
  }

  platform::TraceRecorder trace_;
  host::ComPtr<host::Application> application_;
};

inline constexpr const char* kView = "view 800 600 0.5 0 0\n";
