// The line symbology page on two selected lines: Cancel puts back what each
// line had, announcing every restore as it announces every change, and a
// dash pattern is read and put back with at most the six lengths a record
// holds.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "editing/line_symbology_page.h"
#include "host/application/document_file.h"
#include "host/basekit/failure_injection.h"
#include "host/control/standard_controls.h"
#include "tests/editing/element_json.h"
#include "tests/editing/one_page_sheet.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using nlohmann::json;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr int kGreenEntry = 2;

// Runs what a person does in the shown sheet, then presses Cancel.
class SheetActions : public platform::ModalDriver {
 public:
  explicit SheetActions(std::function<void(platform::ModalWindow&)> act) : act_(std::move(act)) {}
  void Opened(platform::ModalWindow&, int) override {}
  void Drive(platform::ModalWindow& window) override {
    act_(window);
    const HWND cancel = window.ShowControl(IDCANCEL);
    SendMessage(GetParent(cancel), WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(cancel));
  }
  void PageShown(HWND, UINT) override {}
  void PageTaken(HWND, UINT) override {}
  void Closed(platform::ModalWindow&, int) override {}

 private:
  std::function<void(platform::ModalWindow&)> act_;
};

class LineSymbologyPageTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    PlacementScriptTest::SetUp();
    json red = LineJson(1, 0, 0, 10, 0);
    red["style"]["color"] = kRed;
    json blue = LineJson(2, 0, 10, 10, 10);
    blue["style"]["color"] = kBlue;
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(),
                                   {{"format", "sketch-document/1"}, {"elements", {red, blue}}, {"nextId", 3}}, &error))
        << error;
    ASSERT_EQ(Run("select 1 2\n"), "");
  }
  void TearDown() override {
    host::ClearInjectedFailures();
    PlacementScriptTest::TearDown();
  }
  void ShowSheet(std::function<void(platform::ModalWindow&)> act) {
    // The sheet is made here, not by a command: the standard controls are registered by hand.
    RegisterStandardControlClasses();
    SheetActions actions(std::move(act));
    CSkLinearSymbPage page;
    EXPECT_EQ(ShowOnePageSheet(page, application_->view().selectSet(), actions), IDCANCEL);
  }
  IZElementStyle* StyleOf(int id) {
    IZElementStyle* style = nullptr;
    EXPECT_EQ(QueryInterfaceOf(application_->document().FindElement(id), &style), S_OK);
    return style;
  }
  COLORREF ColorOf(int id) {
    IZElementStyle* style = StyleOf(id);
    COLORREF color = 0;
    style->GetColor(&color);
    style->Release();
    return color;
  }
};

TEST_F(LineSymbologyPageTest, CancelPutsEachColourBackAndAnnouncesEachRestore) {
  ShowSheet([](platform::ModalWindow& window) { PickComboBoxEntry(window.ShowControl(1338), kGreenEntry); });
  EXPECT_EQ(ColorOf(1), kRed);
  EXPECT_EQ(ColorOf(2), kBlue);
  // An announcement refused leaves the lines as the change made them: the restore waits for it.
  ShowSheet([](platform::ModalWindow& window) {
    PickComboBoxEntry(window.ShowControl(1338), kGreenEntry);
    host::FailCall("MarkAssocObjectModified", E_FAIL, -1);
  });
  EXPECT_EQ(ColorOf(1), RGB(0, 255, 0));
  EXPECT_EQ(ColorOf(2), RGB(0, 255, 0));
}

TEST_F(LineSymbologyPageTest, ADashPatternOfSixLengthsIsPutBackWhole) {
  const double lengths[] = {1, 2, 3, 4, 5, 6, 7};
  IZElementStyle* style = StyleOf(1);
  ASSERT_EQ(style->SetDashType(1), S_OK);
  // An element holds six lengths at most, as the page's record does.
  EXPECT_EQ(style->SetDashLengths(7, lengths), E_INVALIDARG);
  ASSERT_EQ(style->SetDashLengths(6, lengths), S_OK);
  // The style box's first entry, solid, is chosen; Cancel puts the pattern back.
  ShowSheet([](platform::ModalWindow& window) { PickComboBoxEntry(window.ShowControl(1329), 0); });
  LONG count = 0;
  ASSERT_EQ(style->GetDashCount(&count), S_OK);
  ASSERT_EQ(count, 6);
  double restored[6] = {};
  ASSERT_EQ(style->GetDashLengths(6, restored), S_OK);
  EXPECT_TRUE(std::equal(restored, restored + 6, lengths));
  style->Release();
}

}  // namespace
