// The line-style sheet run by the line-style type: an OK that fails after
// the style was made takes the style away again, so the next OK makes one
// style, not two, and a sheet left on such a failure leaves none. Deleting
// refuses only the active style; with none active any style may go.
#include <gtest/gtest.h>

#include <functional>

#include "host/basekit/failure_injection.h"
#include "host/control/standard_controls.h"
#include "platform/mfc/dialog.h"
#include "host/styles/style_ids.h"
#include "host/styles/style_manager.h"
#include "sheets/edit_line_style.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

// Runs what a person does in the shown sheet; a sheet still open then ends as by Cancel.
class SheetActions : public platform::ModalDriver {
 public:
  // SetModalDriver is given only the address of this object, so it has to live until the sheet has
  // run; the tests keep it as a local beside the call to NewStyle.
  explicit SheetActions(std::function<void(platform::ModalWindow&)> act) : act_(std::move(act)) {}
  void Opened(platform::ModalWindow&, int) override {}
  // The act runs while NewStyle has not yet returned, so expectations within it see the sheet in
  // mid-run.
  void Drive(platform::ModalWindow& window) override { act_(window); }
  void PageShown(HWND, UINT) override {}
  void PageTaken(HWND, UINT) override {}
  void Closed(platform::ModalWindow&, int) override {}

 private:
  std::function<void(platform::ModalWindow&)> act_;
};

void Press(platform::ModalWindow& window, int button) {
  const HWND control = window.ShowControl(button);
  // The command goes to the button's own parent, which need not be the sheet's window. The high
  // word of WPARAM stays 0, which is BN_CLICKED. SendMessage returns once the command is handled,
  // so IsOpen can be asked straight after.
  SendMessage(GetParent(control), WM_COMMAND, static_cast<WPARAM>(button), reinterpret_cast<LPARAM>(control));
}

void TypeName(platform::ModalWindow& window, const char* name) { SetWindowText(window.ShowControl(1098), name); }

class LineStyleSheetTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    PlacementScriptTest::SetUp();
    type_ = new EditLineStyle;
    ASSERT_EQ(type_->InternalQueryInterface(IZStyleType::iid, reinterpret_cast<void**>(&styleType_)), S_OK);
    // styleType_ keeps the object alive from here on; type_ is a plain pointer beside it.
    type_->InternalRelease();
  }
  void TearDown() override {
    // Injected failures outlast the test that set them unless cleared, and one never reached would
    // strike a later test.
    host::ClearInjectedFailures();
    // The driver was a local of the test body and is gone by now, so the pointer to it must not
    // stay registered.
    platform::SetModalDriver(nullptr);
    styleType_->Release();
    PlacementScriptTest::TearDown();
  }
  // Counts the line styles in the document's saved form. A missing "styles" or "line" key is read
  // as empty, so a document that saves no styles gives 0 instead of throwing.
  std::size_t StyleCount() {
    return host::SaveDocument(application_->document()).value("styles", nlohmann::json::object())
        .value("line", nlohmann::json::array())
        .size();
  }

  EditLineStyle* type_ = nullptr;
  IZStyleType* styleType_ = nullptr;
};

TEST_F(LineStyleSheetTest, AFailedOkTakesTheMadeStyleAwaySoTheNextMakesOne) {
  SheetActions actions([](platform::ModalWindow& window) {
    TypeName(window, "Hidden");
    // The failure strikes one call only: the first OK meets it at the width, and the second OK,
    // with nothing changed in between, goes through.
    host::FailCall("IZLineStyle::SetWidth", E_FAIL);
    Press(window, IDOK);
    EXPECT_TRUE(window.IsOpen()) << "the failure keeps the sheet open";
    Press(window, IDOK);
    EXPECT_FALSE(window.IsOpen());
  });
  platform::SetModalDriver(&actions);
  IUnknown* made = nullptr;
  ASSERT_EQ(styleType_->NewStyle(nullptr, &made, application_->document().Unknown()), S_OK);
  ASSERT_NE(made, nullptr);
  // The caller owns the reference NewStyle hands out.
  made->Release();
  EXPECT_EQ(StyleCount(), 2u) << "Normal and one Hidden";
}

TEST_F(LineStyleSheetTest, ACancelledNewStyleLeavesNone) {
  SheetActions actions([](platform::ModalWindow& window) {
    TypeName(window, "Hidden");
    host::FailCall("IZLineStyle::SetColour", E_FAIL);
    // The act ends with the sheet still open after the failed OK, so the run finishes as a cancel
    // and NewStyle answers S_FALSE.
    Press(window, IDOK);
  });
  platform::SetModalDriver(&actions);
  IUnknown* made = nullptr;
  EXPECT_EQ(styleType_->NewStyle(nullptr, &made, application_->document().Unknown()), S_FALSE);
  EXPECT_EQ(made, nullptr);
  EXPECT_EQ(StyleCount(), 0u) << "a new document's styles are not saved: only Normal is left";
}

TEST_F(LineStyleSheetTest, OnlyTheActiveStyleIsRefusedAndWithNoneActiveAnyMayGo) {
  host::StyleManager& manager = application_->document().styleManager();
  IUnknown* made = nullptr;
  ASSERT_EQ(manager.table().Create(u"Hidden", nullptr, &made), S_OK);
  // Adopt takes over the reference Create handed out, so no Release follows here.
  host::ComPtr<IUnknown> hidden = host::ComPtr<IUnknown>::Adopt(made);
  IUnknown* document = application_->document().Unknown();
  manager.SetActiveLineStyle(host::LineStyleOf(hidden.Get()));
  // S_FALSE passes a SUCCEEDED check, so a caller has to compare the exact value to learn that the
  // style was refused.
  EXPECT_EQ(styleType_->DeleteStyle(hidden.Get(), document), S_FALSE);
  EXPECT_EQ(trace_.TextsOf("messagebox").size(), 1u);
  manager.SetActiveLineStyle(manager.table().Find("Normal"));
  // DeleteStyle takes this one failure code to mean that no style is active, and goes on to
  // delete.
  host::FailCall("IZStyleManager::GetActiveStyle", ZE_NO_ACTIVE_STYLE);
  EXPECT_EQ(styleType_->DeleteStyle(hidden.Get(), document), S_OK);
  EXPECT_EQ(manager.table().Find("Hidden"), nullptr);
}

TEST_F(LineStyleSheetTest, AFailingActiveStyleQueryDeletesNothing) {
  host::StyleManager& manager = application_->document().styleManager();
  IUnknown* made = nullptr;
  ASSERT_EQ(manager.table().Create(u"Hidden", nullptr, &made), S_OK);
  host::ComPtr<IUnknown> hidden = host::ComPtr<IUnknown>::Adopt(made);
  // Any style might be the active one after this failure, so DeleteStyle hands the code back and
  // the table keeps Hidden.
  host::FailCall("IZStyleManager::GetActiveStyle", E_OUTOFMEMORY);
  EXPECT_EQ(styleType_->DeleteStyle(hidden.Get(), application_->document().Unknown()), E_OUTOFMEMORY);
  EXPECT_NE(manager.table().Find("Hidden"), nullptr);
}

}  // namespace
