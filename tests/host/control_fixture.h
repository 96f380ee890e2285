// What the control and ribbon tests share: a locale file of their own with
// the sections' templates, the main frame with its ribbon bar, the host
// control classes, a window that holds the focus as the view does, and the
// keys a person presses to type into a field.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/control/button.h"
#include "host/control/field_units.h"
#include "host/control/input_routing.h"
#include "host/control/standard_controls.h"
#include "host/control/unit_combo_box.h"
#include "host/control/unit_edit.h"
#include "host/framekit/ribbon_bar.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"
#include "platform/win32/module.h"
#include "tests/platform/temp_folder.h"

// Template 7001: four unit fields, a plain edit, a combo box, buttons and an
// angle combo box;
// 7002: a template naming a class nobody registered; 7003: two radio groups
// and a check box.
inline constexpr std::string_view kControlTemplates = R"(
dialog 7001 240 20 "Fields" WS_CHILD DS_CONTROL
  control -1 STATIC "Length" 0 2 20 8
  control 1001 "ZDistanceEdit" "" 20 2 30 12 WS_TABSTOP
  control 1002 "ZDistanceEdit" "" 52 2 30 12 WS_TABSTOP
  control 1003 "ZAngleEdit" "" 84 2 30 12 WS_TABSTOP
  control 1004 "ZDistanceEdit" "" 116 2 30 12 WS_TABSTOP
  control 1005 EDIT "" 148 2 30 12
  control 1006 COMBOBOX "" 180 2 30 60 CBS_DROPDOWN
  control 1007 "ZButton" "Keep" 212 2 14 12
  control 1008 "ZButton" "Colour" 226 2 14 12 12
  control 1009 "ZSpacer" "" 238 2 2 12
  control 1010 "ZAngleComboBox" "" 180 2 30 60 CBS_DROPDOWN
end
dialog 7002 40 20 "Unknown" WS_CHILD DS_CONTROL
  control 1001 "NoSuchControl" "" 0 0 10 10
end
dialog 7003 100 20 "Choices" WS_CHILD DS_CONTROL
  control 1101 RADIO "Open" 0 0 20 10 WS_GROUP
  control 1102 RADIO "Closed" 20 0 20 10
  control 1103 RADIO "Smooth" 40 0 20 10 WS_GROUP
  control 1104 RADIO "Sharp" 60 0 20 10
  control 1105 CHECKBOX "Keep" 80 0 20 10
end
)";

class ControlFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    resources_ = LoadLibraryEx(folder_.Write("CONTROLS.RSL", kControlTemplates).c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(resources_, nullptr) << platform::LastModuleError();
    savedResources_ = AfxGetResourceHandle();
    AfxSetResourceHandle(resources_);
    ASSERT_TRUE(ZDistanceEdit::RegisterControlClass());
    ASSERT_TRUE(ZAngleEdit::RegisterControlClass());
    ASSERT_TRUE(ZButton::RegisterControlClass());
    ASSERT_TRUE(ZSpacer::RegisterControlClass());
    ASSERT_TRUE(ZAngleComboBox::RegisterControlClass());
    ASSERT_TRUE(OpenMainFrame());
    view_ = CreateWindowEx(0, "Static", "view", WS_CHILD | WS_VISIBLE, 0, 40, 400, 300, GetMainFrameWindow(), 0,
                           nullptr, nullptr);
    SetFocus(view_);
  }

  void TearDown() override {
    CloseMainFrame();
    platform::ResetInputState();
    SetFieldUnits({});
    AfxSetResourceHandle(savedResources_);
    if (resources_ != nullptr) FreeLibrary(resources_);
  }

  // As a person does: click into the field, select its text, type, press Return.
  static void TypeAndEnter(HWND field, std::string_view text) {
    SetFocus(field);
    SelectAllText(field);
    for (const char c : text) DeliverInput(field, WM_CHAR, static_cast<unsigned char>(c), 1);
    PressKey(field, VK_RETURN);
  }

  static void PressKey(HWND window, int key) {
    DeliverInput(window, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    DeliverInput(window, WM_KEYUP, static_cast<WPARAM>(key), static_cast<LPARAM>(0xC0000001u));
  }

  static std::string TextOf(HWND window) {
    char buffer[256] = {};
    GetWindowText(window, buffer, static_cast<int>(sizeof buffer));
    return buffer;
  }

  TempFolder folder_;
  HINSTANCE resources_ = nullptr;
  HINSTANCE savedResources_ = nullptr;
  HWND view_ = nullptr;
};
