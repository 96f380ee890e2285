// The element properties sheet as the user meets it: its layout beside the
// preview, and the general page writing only what the user entered, refusing
// sizes of zero or less and keeping the sheet open on a refused write.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/general_properties_page.h"
#include "editing/properties_sheet.h"
#include "host/application/document_file.h"
#include "host/basekit/failure_injection.h"
#include "host/control/unit_edit.h"
#include "tests/editing/element_json.h"
#include "tests/editing/one_page_sheet.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using nlohmann::json;

json Line(int id, double x0, double y0, double x1, double y1) { return LineJson(id, x0, y0, x1, y1); }
json Circle(int id, double radius) { return CircleJson(id, 0.0, 0.0, radius); }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(PreviewFrameLayoutTest, TheFrameIsASquareOfHalfTheTabHeightOneAndAHalfMarginsRightOfTheTabs) {
  struct Case {
    RECT tabs;
    int widening;
    RECT frame;
  };
  const Case cases[] = {
      {{7, 7, 407, 307}, 164, {417, 7, 567, 157}},
      // An odd height rounds the side down; an odd margin its one and a half.
      {{5, 9, 305, 252}, 131, {312, 9, 433, 130}},
  };
  for (const Case& each : cases) {
    const PreviewFrameLayout layout = LayOutPreviewFrame(each.tabs);
    EXPECT_EQ(layout.widening, each.widening);
    EXPECT_TRUE(SameRect(layout.frame, each.frame)) << layout.frame.left << "," << layout.frame.top << ","
                                                    << layout.frame.right << "," << layout.frame.bottom;
  }
}

class PropertiesSheetTest : public PlacementScriptTest {
 protected:
  void Load(const json& element) {
    std::string error;
    const json file = {{"format", "sketch-document/1"}, {"elements", json::array({element})}, {"nextId", 100}};
    ASSERT_TRUE(host::LoadDocument(application_->document(), file, &error))
        << error;
  }
  json Geometry(int id) {
    const json saved = host::SaveDocument(application_->document());
    for (const json& element : saved["elements"]) {
      if (element["id"] == id) return element["geometry"];
    }
    ADD_FAILURE() << "no element " << id;
    return {};
  }
  std::vector<std::string> Texts(const char* kind) { return trace_.TextsOf(kind); }
};

// Looks at the sheet once it is shown, then closes it.
class LayoutReader : public platform::ModalDriver {
 public:
  void Opened(platform::ModalWindow&, int) override {}
  void Drive(platform::ModalWindow& window) override {
    ok = window.ShowControl(IDOK);
    ASSERT_NE(ok, nullptr);
    sheet = GetParent(ok);
    frame = GetDlgItem(sheet, kPreviewFrameId);
    apply = GetDlgItem(sheet, kSheetApplyButton);
    help = GetDlgItem(sheet, kSheetHelpButton);
    cancel = GetDlgItem(sheet, IDCANCEL);
    ASSERT_NE(frame, nullptr);
    framePlace = PlaceOf(frame);
    okPlace = PlaceOf(ok);
    cancelPlace = PlaceOf(cancel);
    helpPlace = PlaceOf(help);
    helpEnabled = IsWindowEnabled(help);
    if (const HWND name = window.ShowControl(1441)) {
      char text[64] = {};
      GetWindowText(name, text, static_cast<int>(sizeof text));
      sheetName = text;
    }
  }
  void PageShown(HWND, UINT) override {}
  void PageTaken(HWND, UINT) override {}
  void Closed(platform::ModalWindow&, int) override {}

  RECT PlaceOf(HWND child) const {
    RECT place{};
    GetWindowRect(child, &place);
    ScreenToClient(sheet, reinterpret_cast<POINT*>(&place.left));
    ScreenToClient(sheet, reinterpret_cast<POINT*>(&place.right));
    return place;
  }

  HWND sheet = nullptr, frame = nullptr, apply = nullptr, help = nullptr, cancel = nullptr, ok = nullptr;
  RECT framePlace{}, okPlace{}, cancelPlace{}, helpPlace{};
  BOOL helpEnabled = TRUE;
  std::string sheetName;
};

TEST_F(PropertiesSheetTest, TheSheetShowsOkCancelAndADisabledHelpRightAlignedWithThePreviewFrameAndTheSheetsName) {
  Load(Line(1, 0, 0, 10, 0));
  ASSERT_EQ(Run("select 1\n"), "");
  // The sheet is made here, not by a command: the page's edit classes are registered by hand.
  ZDistanceEdit::RegisterControlClass();
  ZAngleEdit::RegisterControlClass();
  LayoutReader reader;
  CSkGeneralPage page(6032);
  ASSERT_EQ(ShowOnePageSheet(page, application_->view().selectSet(), reader), IDCANCEL);
  EXPECT_EQ(reader.apply, nullptr);
  EXPECT_FALSE(reader.helpEnabled);
  const RECT frame = reader.framePlace;
  EXPECT_EQ(frame.right - frame.left, frame.bottom - frame.top);
  EXPECT_EQ(reader.helpPlace.right, frame.right);
  // OK and Cancel keep the gap they had, and Cancel keeps it to Help.
  EXPECT_EQ(reader.helpPlace.left - reader.cancelPlace.right, reader.cancelPlace.left - reader.okPlace.right);
  EXPECT_EQ(reader.okPlace.top, reader.helpPlace.top);
  EXPECT_EQ(reader.sheetName, "Sheet1") << "the general page names the active sheet";
  // The selected line, and only it, is drawn; it leaves the preview before the preview goes.
  EXPECT_EQ(Texts("preview"), (std::vector<std::string>{"1", "1", "nothing"}));
}

TEST_F(PropertiesSheetTest, OkWritesOnlyTheValuesEnteredAndCancelNothing) {
  struct Case {
    const char* name;
    const char* statements;
    double endX, endY;
  };
  const Case cases[] = {
      {"a length moves the end, the start stays", "dialog set 1344 40\ndialog press OK\n", 40, 0},
      // The unchanged length and angle must not pull the moved end back.
      {"an end point alone", "dialog set 1375 20\ndialog set 1381 5\ndialog press OK\n", 20, 5},
      {"cancel after typing", "dialog set 1344 40\ndialog press CANCEL\n", 10, 0},
  };
  int id = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Load(Line(++id, 0, 0, 10, 0));
    ASSERT_EQ(Run("select " + std::to_string(id) + "\n" + each.statements + "run SkPropertiesLine\n"), "");
    const json line = Geometry(id);
    EXPECT_NEAR(line["start"][0].get<double>(), 0.0, 1e-9);
    EXPECT_NEAR(line["start"][1].get<double>(), 0.0, 1e-9);
    EXPECT_NEAR(line["end"][0].get<double>(), each.endX, 1e-9);
    EXPECT_NEAR(line["end"][1].get<double>(), each.endY, 1e-9);
  }
}

TEST_F(PropertiesSheetTest, RadiusAndDiameterAreOneSizeAndSizesOfZeroOrLessAreRefused) {
  struct Case {
    const char* name;
    const char* statements;
    double radius;
    int beeps;
  };
  const Case cases[] = {
      {"a radius", "dialog set 1423 6\n", 6, 0},
      {"a diameter", "dialog set 1426 20\n", 10, 0},
      // Both entered: the diameter followed the later radius, so its write cannot put back 10.
      {"a diameter, then a radius", "dialog set 1426 20\ndialog set 1423 6\n", 6, 0},
      {"a negative radius", "dialog set 1423 -2\n", 5, 1},
      {"a zero diameter", "dialog set 1426 0\n", 5, 1},
  };
  int id = 0;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    trace_.Clear();
    Load(Circle(++id, 5));
    ASSERT_EQ(Run("select " + std::to_string(id) + "\n" + each.statements + "dialog press OK\nrun SkPropertiesCircle\n"),
              "");
    EXPECT_NEAR(Geometry(id)["radius"].get<double>(), each.radius, 1e-9);
    EXPECT_EQ(Texts("beep").size(), static_cast<std::size_t>(each.beeps));
  }
}

TEST_F(PropertiesSheetTest, TheCircumferenceAndAreaCannotBeTyped) {
  Load(Circle(1, 5));
  ASSERT_EQ(Run("select 1\ndialog set 1431 3\ndialog set 1432 3\ndialog press OK\nrun SkPropertiesCircle\n"), "");
  const auto dialog = Texts("dialog");
  EXPECT_NE(std::find(dialog.begin(), dialog.end(), "1431 is read-only"), dialog.end());
  EXPECT_NE(std::find(dialog.begin(), dialog.end(), "1432 is read-only"), dialog.end());
  EXPECT_NEAR(Geometry(1)["radius"].get<double>(), 5.0, 1e-9);
}

TEST_F(PropertiesSheetTest, ARefusedWriteIsToldAndKeepsTheSheetOpen) {
  Load(Line(1, 0, 0, 10, 0));
  // A length below the distance tolerance is positive but the line refuses it.
  ASSERT_EQ(Run("select 1\ndialog set 1344 0.0000001\ndialog press OK\nrun SkPropertiesLine\n"), "");
  EXPECT_EQ(Texts("messagebox").size(), 1u);
  // The sheet stayed open after the refusal and was ended when the statements ran out.
  const auto dialog = Texts("dialog");
  ASSERT_FALSE(dialog.empty());
  EXPECT_EQ(dialog.back(), "close CANCEL");
  EXPECT_NEAR(Geometry(1)["end"][0].get<double>(), 10.0, 1e-9);
}

TEST_F(PropertiesSheetTest, EachChangeIsAnnouncedBeforeItIsWritten) {
  Load(Line(1, 0, 0, 10, 0));
  // The associations refuse to hear of the change: the line is not written.
  host::FailCall("MarkAssocObjectModified", E_FAIL, -1);
  ASSERT_EQ(Run("select 1\ndialog set 1344 40\ndialog press OK\nrun SkPropertiesLine\n"), "");
  host::ClearInjectedFailures();
  EXPECT_EQ(Texts("messagebox").size(), 1u);
  EXPECT_NEAR(Geometry(1)["end"][0].get<double>(), 10.0, 1e-9);
}

}  // namespace
