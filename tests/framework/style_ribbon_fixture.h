// What the style ribbon tests share: a document with its styles, a command
// that writes down what its style ribbon sends it, and a style ribbon of the
// test template (the style-name combo box and the three drop-down buttons)
// in the main frame's ribbon bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/command/msg_target.h"
#include "framework/ribbon/sk_ribbon.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/control/control_messages.h"
#include "host/control/standard_controls.h"
#include "host/styles/style_manager.h"
#include "tests/host/control_fixture.h"

// Template 7101: the style ribbon's controls.
inline constexpr std::string_view kStyleRibbonTemplate = R"(
dialog 7101 200 20 "Style" WS_CHILD DS_CONTROL
  control 1099 COMBOBOX "" 0 2 60 80 CBS_DROPDOWN
  control 1152 "ZButton" "Colour" 62 2 14 12 12
  control 1129 "ZButton" "Line style" 78 2 14 12 12
  control 1137 "ZButton" "Weight" 94 2 14 12 12
end
)";

// One message of the style ribbon, with what its lParam pointed at.
struct StyleChoice {
  UINT message = 0;
  std::string name;
  COLORREF colour = 0;
  tagDashStyleStr dashes;
  double weight = 0.0;
};

class StyleChoiceRecorder : public ZMsgTarget {
 public:
  LRESULT WindowProc(UINT message, WPARAM, LPARAM lParam) override {
    StyleChoice choice;
    choice.message = message;
    switch (message) {
      case kStyleNameChosenMessage:
        choice.name = *reinterpret_cast<const char* const*>(lParam);
        break;
      case kStyleColourChosenMessage:
        choice.colour = static_cast<COLORREF>(lParam);
        break;
      case kStyleDashChosenMessage:
        choice.dashes = *reinterpret_cast<const tagDashStyleStr*>(lParam);
        break;
      case kStyleWeightChosenMessage:
        choice.weight = *reinterpret_cast<const double*>(lParam);
        break;
      default:
        return 0;
    }
    choices.push_back(choice);
    return 0;
  }
  std::vector<StyleChoice> choices;
};

class StyleRibbonFixture : public ControlFixture {
 protected:
  void SetUp() override {
    ControlFixture::SetUp();
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    styleResources_ = LoadLibraryEx(folder_.Write("STYLES.RSL", kStyleRibbonTemplate).c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(styleResources_, nullptr) << platform::LastModuleError();
    LastStyleRibbonValues() = {};
    owner_ = new StyleChoiceRecorder;
    ribbon_ = MakeRibbon();
  }
  void TearDown() override {
    ribbon_.reset();
    if (owner_ != nullptr) owner_->CommandInterface()->Release();
    LastStyleRibbonValues() = {};
    application_->Shutdown();
    if (styleResources_ != nullptr) FreeLibrary(styleResources_);
    ControlFixture::TearDown();
  }

  std::unique_ptr<SkRibbon> MakeRibbon() {
    return std::make_unique<SkRibbon>(application_->document().Unknown(), owner_, 7101, styleResources_);
  }
  host::StyleManager& Manager() { return application_->document().styleManager(); }
  host::LineStyle* Active() { return Manager().activeLineStyle(); }
  // A named style of the document, held by its table.
  host::LineStyle* AddStyle(const char* name, COLORREF colour, double width) {
    host::ElementStyle look;
    look.name = name;
    look.color = colour;
    look.width = width;
    return Manager().table().Add(look).Get();
  }
  HWND Combo() const { return ribbon_->GetDlgItem(kStyleNameComboId); }
  std::vector<std::string> ListedNames() const {
    std::vector<std::string> names;
    const auto count = SendMessage(Combo(), CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      char text[261] = {};
      SendMessage(Combo(), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      names.emplace_back(text);
    }
    return names;
  }
  // As a person does: press the button, then pick in the drop-down it opened.
  void PressButton(int id) { SendMessage(ribbon_->GetDlgItem(id), BM_CLICK, 0, 0); }
  void PickWeight(double weight) {
    PressButton(kWeightButtonId);
    ASSERT_TRUE(ribbon_->weightDropdown().PickWeight(weight));
  }
  void PickColour(COLORREF colour) {
    PressButton(kColourButtonId);
    ASSERT_TRUE(ribbon_->colourPicker().PickColor(colour));
  }
  void PickDashStyle(int index) {
    PressButton(kLineStyleButtonId);
    ASSERT_TRUE(ribbon_->lineStyleDropdown().PickIndex(index));
  }
  // Types a name into the combo box and leaves it.
  void TypeName(std::string_view name) {
    SetFocus(Combo());
    SelectAllText(Combo());
    for (const char c : name) DeliverInput(Combo(), WM_CHAR, static_cast<unsigned char>(c), 1);
    SetFocus(view_);
  }

  host::ComPtr<host::Application> application_;
  HINSTANCE styleResources_ = nullptr;
  StyleChoiceRecorder* owner_ = nullptr;
  std::unique_ptr<SkRibbon> ribbon_;
};
