// The dimension parameter sheet as the user drives it: the page sets of the
// environments, the current style edited and kept, the selected dimensions
// edited field by field, and what the pages refuse or leave alone.
#include <algorithm>

#include "annotation/dim_style_record.h"
#include "framework/preferences/pref_accessor.h"
#include "host/styles/style_manager.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

// Plays scripts against the parameter sheet and checks the trace they leave and the data they
// change. A script lists its "dialog" steps ahead of the "run" line that opens the sheet. The
// environment is set under this key beforehand, because it picks the page set and so the meaning
// of each page index. Dimension_Parameter edits the active style, read back with StyleField;
// SkDimPropCmd edits the selected dimensions, read back with RecordOf. The page last open is kept
// as a preference and decides where the next sheet starts.
const std::string kEnvironmentKey =
    "registry HKEY_LOCAL_MACHINE\\Software\\Vantrel\\Applications\\SketchHost.Application\\Environments\\Draft\\"
    "CmdInfo\\DimensionRibbon";

class DimParameterSheetTest : public PlacementScriptTest {
 protected:
  // Returns what Run reports, which is empty on success.
  std::string Environment(const std::string& value) { return Run(kEnvironmentKey + " - " + value + "\n"); }

  // The templates of the pages shown, in the order first shown.
  std::vector<int> TemplatesShown() const {
    std::vector<int> shown;
    for (const std::string& text : trace_.TextsOf("dialog")) {
      const int id = std::atoi(text.c_str());
      // A template is named on many trace lines, so repeats are dropped. Lines that start with a
      // word, such as "close CANCEL", give 0 from atoi and fall outside the range.
      if (id >= 6000 && id < 6100 && std::find(shown.begin(), shown.end(), id) == shown.end()) shown.push_back(id);
    }
    return shown;
  }
  bool Logged(const std::string& kind, const std::string& text) const {
    const auto texts = trace_.TextsOf(kind);
    // The whole text must match. That is why "6003 1496 = " finds the control only when it was
    // shown empty.
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }

  host::StyleManager& Styles() { return application_->document().styleManager(); }
  double StyleField(const char* field) {
    host::DimensionStyle* style = Styles().activeDimensionStyle();
    // -1 means there is no active style, which keeps that case apart from a field that is 0.
    return style != nullptr ? host::ReadDimNumber(style->block(), *host::DimFieldNamed(field)) : -1;
  }
  void SetStyleField(const char* field, double value) {
    host::DimStyleBlock block = host::NewDimStyleBlock();
    ASSERT_TRUE(host::WriteDimNumber(block, *host::DimFieldNamed(field), value));
    std::vector<host::ComPtr<host::DimensionStyle>> styles{host::DimensionStyle::Create("ANSI", block)};
    // Taken before the list is moved into the manager, after which styles can no longer be asked
    // for it.
    host::DimensionStyle* active = styles.front().Get();
    // Replaces the whole list: afterwards "ANSI" is the one style, with the other fields as a new
    // block has them.
    Styles().SetDimensionStyles(std::move(styles), active);
  }
  static LONG StartPage() {
    SkPrefAccessor prefs;
    // Stays -1 unless the preference fills it in.
    LONG page = -1;
    prefs.Open(SkPrefAccessor::kFirstStore);
    prefs.GetLong("Dimension", "ParameterPropertyPage", &page);
    return page;
  }
  static void SetStartPage(LONG page) {
    SkPrefAccessor prefs;
    prefs.Open(SkPrefAccessor::kFirstStore);
    prefs.SetLong("Dimension", "ParameterPropertyPage", page);
  }

  // Two length dimensions on two lines, ids 3 and 4, with the text heights given.
  void LoadDimensions(double firstHeight, double secondHeight) {
    nlohmann::json file = nlohmann::json::parse(R"({"format": "sketch-document/1", "elements": [
      {"id": 1, "kind": "line", "owner": 0, "geometry": {"start": [10, 10], "end": [40, 10]}},
      {"id": 2, "kind": "line", "owner": 0, "geometry": {"start": [10, 40], "end": [40, 40]}},
      {"id": 3, "kind": "dimension", "owner": 0, "geometry": {"measures": "length", "elements": [1],
       "picks": [[0, 0]], "points": [[10, 10], [40, 10]], "value": 30, "driving": false, "secondFlag": false}},
      {"id": 4, "kind": "dimension", "owner": 0, "geometry": {"measures": "length", "elements": [2],
       "picks": [[0, 0]], "points": [[10, 40], [40, 40]], "value": 30, "driving": false, "secondFlag": false}}]})");
    const nlohmann::json style = {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}};
    for (nlohmann::json& element : file["elements"]) element["style"] = style;
    // Elements 2 and 3 of the array are the dimensions with ids 3 and 4. Different heights make
    // the field mixed when both are selected.
    file["elements"][2]["geometry"]["record"] = {{"TextValue1", firstHeight}};
    file["elements"][3]["geometry"]["record"] = {{"TextValue1", secondHeight}};
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(), file, &error)) << error;
  }
  nlohmann::json RecordOf(int id) {
    // Reading through a saved document shows what a file would hold. A dimension without a record
    // gives an empty object, so callers name a fallback for each field they ask about.
    const nlohmann::json saved = host::SaveDocument(application_->document());
    for (const nlohmann::json& element : saved["elements"]) {
      if (element["id"] == id) return element["geometry"].value("record", nlohmann::json::object());
    }
    ADD_FAILURE() << "no element " << id;
    return nlohmann::json::object();
  }
};

// The order of the templates is the order of the page indices.
struct PageSetCase {
  const char* value;  // null: no registry value
  std::vector<int> templates;
};

class DimPageSetTest : public DimParameterSheetTest, public ::testing::WithParamInterface<PageSetCase> {};

TEST_P(DimPageSetTest, TheEnvironmentShowsItsPageSet) {
  const PageSetCase& each = GetParam();
  if (each.value != nullptr) {
    ASSERT_EQ(Environment(each.value), "");
  }
  std::string script;
  // One page more than the set holds is asked for. With two templates the script visits 0, 1 and
  // 2, and the refusal of 2 proves that the set ends there.
  for (std::size_t page = 0; page <= each.templates.size(); ++page) script += "dialog page " + std::to_string(page) + "\n";
  ASSERT_EQ(Run(script + "dialog press CANCEL\nrun Dimension_Parameter\n"), "");
  EXPECT_EQ(TemplatesShown(), each.templates);
  EXPECT_TRUE(Logged("dialog", "page " + std::to_string(each.templates.size()) + " not shown"));
}

// "Draft" is not among the known names and gets the same two pages as no value at all.
INSTANTIATE_TEST_SUITE_P(Environments, DimPageSetTest,
                         ::testing::Values(PageSetCase{nullptr, {6091, 6013}},
                                           PageSetCase{"DETAIL", {6006, 6013, 6001, 6003, 6002, 6007, 6005, 6017}},
                                           PageSetCase{"PELN", {6091, 6013, 6012, 6014}},
                                           PageSetCase{"PART", {6018, 6013}},
                                           PageSetCase{"Draft", {6091, 6013}}));

TEST_F(DimParameterSheetTest, KindsWithoutPagesOpenNoSheet) {
  for (const char* value : {"MDRAFT", "ADRAFT"}) {
    ASSERT_EQ(Environment(value), "");
    // Without this the second round would also count the first round's line.
    trace_.Clear();
    ASSERT_EQ(Run("run Dimension_Parameter\n"), "");
    EXPECT_TRUE(TemplatesShown().empty()) << value;
    EXPECT_EQ(trace_.TextsOf("dimension style").size(), 1u) << value;
  }
}

TEST_F(DimParameterSheetTest, AStartPageTheSetLacksOpensItsSecondPage) {
  ASSERT_EQ(Environment("PART"), "");
  // PART has pages 0 and 1, so 7 cannot be opened; page 1, template 6013, comes up instead and is
  // stored when the sheet closes.
  SetStartPage(7);
  ASSERT_EQ(Run("dialog press CANCEL\nrun Dimension_Parameter\n"), "");
  EXPECT_EQ(TemplatesShown(), (std::vector<int>{6013}));
  EXPECT_EQ(StartPage(), 1);
}

TEST_F(DimParameterSheetTest, OkMakesTheEditedRecordTheCurrentStyleAndCancelKeepsIt) {
  ASSERT_EQ(Environment("DETAIL"), "");
  ASSERT_EQ(Run("dialog page 3\ndialog set 1457 2.25\ndialog press CANCEL\nrun Dimension_Parameter\n"), "");
  EXPECT_EQ(StyleField("TextValue2"), 0) << "Cancel writes nothing";
  EXPECT_EQ(StartPage(), 3);
  host::DimensionStyle* before = Styles().activeDimensionStyle();
  // No page step is needed here: the cancelled sheet left page 3 as the start page, and control
  // 1457 is on it.
  ASSERT_EQ(Run("dialog set 1457 2.25\ndialog press OK\nrun Dimension_Parameter\n"), "");
  EXPECT_EQ(StyleField("TextValue2"), 2.25);
  // OK puts a new style object in place of the old one under the same name, so the list still
  // holds one. A pointer to the active style must not be kept across an OK.
  EXPECT_NE(Styles().activeDimensionStyle(), before);
  EXPECT_EQ(Styles().activeDimensionStyle()->name(), "ANSI");
  EXPECT_EQ(Styles().dimensionStyles().size(), 1u);
}

TEST_F(DimParameterSheetTest, AUnitEditShowsAndTakesTheTextHeight) {
  ASSERT_EQ(Environment("DETAIL"), "");
  ASSERT_EQ(Run("dialog page 3\ndialog set 1496 5\ndialog press OK\nrun Dimension_Parameter\n"), "");
  EXPECT_EQ(StyleField("TextValue1"), 5);
  EXPECT_FALSE(Logged("dialog", "6003 1496 = ")) << "the style's height is shown";
}

TEST_F(DimParameterSheetTest, OkOnUntouchedPagesChangesNothing) {
  ASSERT_EQ(Environment("DETAIL"), "");
  // A colour outside the fixed list: the page has to add an item for it, or OK would have no way
  // to keep it.
  SetStyleField("ErrorColor", 0x123456);
  const host::DimStyleBlock before = Styles().activeDimensionStyle()->block();
  std::string script;
  // All eight pages of DETAIL are opened, so each one loads its controls and writes them back on
  // OK.
  for (int page = 0; page < 8; ++page) script += "dialog page " + std::to_string(page) + "\n";
  ASSERT_EQ(Run(script + "dialog press OK\nrun Dimension_Parameter\n"), "");
  EXPECT_EQ(Styles().activeDimensionStyle()->block(), before);
  EXPECT_TRUE(Logged("dimension style", "1455 extra item 0x123456"));
}

TEST_F(DimParameterSheetTest, ACodeNoItemShowsIsLeftAsItWas) {
  ASSERT_EQ(Environment("DETAIL"), "");
  // 0 is not among the terminator codes, which run from 1 to 9. The box is left without a choice,
  // and OK must not put some item's code in its place.
  SetStyleField("Terminator1", 0);
  ASSERT_EQ(Run("dialog page 6\ndialog press OK\nrun Dimension_Parameter\n"), "");
  EXPECT_TRUE(Logged("dialog", "6005 1506 = "));
  EXPECT_EQ(StyleField("Terminator1"), 0);
}

TEST_F(DimParameterSheetTest, RefusedValuesKeepThePageOpenAndWriteNothing) {
  ASSERT_EQ(Environment("DETAIL"), "");
  // A refused OK leaves the sheet open, so the script goes on in the same sheet: nine characters
  // are refused, then 300, and the third OK, with eight characters and 12, succeeds. Hence two
  // message boxes for three presses.
  ASSERT_EQ(Run("dialog page 1\ndialog set 1511 ABCDEFGHI\ndialog press OK\n"
                "dialog set 1511 ABCDEFGH\ndialog set 1514 300\ndialog press OK\n"
                "dialog set 1514 12\ndialog press OK\nrun Dimension_Parameter\n"),
            "");
  const auto boxes = trace_.TextsOf("messagebox");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("no more than 8 characters"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[1].find("from 0 to 255"), std::string::npos) << boxes[1];
  DimStyleRecord record;
  // Copied into a DimStyleRecord because its Text and Number read fields by their DimField.
  std::copy(Styles().activeDimensionStyle()->block().begin(), Styles().activeDimensionStyle()->block().end(),
            record.data());
  EXPECT_EQ(record.Text(DimField::kPrimaryText1), u"ABCDEFGH");
  EXPECT_EQ(record.Number(DimField::kUnitsNumber), 12);
}

TEST_F(DimParameterSheetTest, AChosenTerminatorIsWrittenToEverySelectedDimensionAndNothingElse) {
  ASSERT_EQ(Environment("DETAIL"), "");
  LoadDimensions(3.5, 5);
  // Page 3 is opened as well, so that its mixed text height goes through OK untouched. Item 7 of
  // box 1506 stores code 8.
  ASSERT_EQ(Run("select 3 4\ndialog page 3\ndialog page 6\ndialog set 1506 7\ndialog press OK\nrun SkDimPropCmd\n"), "");
  for (int id : {3, 4}) {
    nlohmann::json record = RecordOf(id);
    // The fallback differs from the expected value, so a field missing from the record fails the
    // check.
    EXPECT_EQ(record.value("Terminator1", 6), 8) << id;
    EXPECT_EQ(record.value("Terminator2", 6), 8) << id;
    EXPECT_EQ(record.value("TextValue1", 3.5), id == 3 ? 3.5 : 5.0) << "a mixed field is left alone";
    // The fields already checked are taken out; whatever is left would be a field the sheet wrote
    // without being asked.
    for (const char* written : {"Terminator1", "Terminator2", "TextValue1"}) record.erase(written);
    EXPECT_TRUE(record.empty()) << record.dump();
  }
  EXPECT_TRUE(Logged("dialog", "6003 1496 = ")) << "a mixed field's control is left empty";
}

TEST_F(DimParameterSheetTest, TheLineStyleBoxWritesItsOwnField) {
  ASSERT_EQ(Environment("DETAIL"), "");
  LoadDimensions(3.5, 3.5);
  // Two boxes on one page are set to different values, 2 and 1, so a mix-up of their fields would
  // show.
  ASSERT_EQ(Run("select 3 4\ndialog page 4\ndialog set 1142 2\ndialog set 1476 1\ndialog press OK\nrun SkDimPropCmd\n"), "");
  const nlohmann::json record = RecordOf(3);
  EXPECT_EQ(record.value("LineChoice1", 0), 2);
  EXPECT_EQ(record.value("LineOption3", 0), 1);
  EXPECT_FALSE(record.contains("LineOption4"));
}

// The page index depends on the environment: the terminator box 1506 is on page 0 for PART, 3 for
// PELN and 6 for DETAIL.
struct TerminatorPageCase {
  const char* environment;
  int page;
  int second;  // Terminator2 afterwards
};

class DimTerminatorPageTest : public DimParameterSheetTest, public ::testing::WithParamInterface<TerminatorPageCase> {};

TEST_P(DimTerminatorPageTest, TheFirstTerminatorTakesTheSecondWhereThePageSaysSo) {
  const TerminatorPageCase& each = GetParam();
  ASSERT_EQ(Environment(each.environment), "");
  LoadDimensions(3.5, 3.5);
  ASSERT_EQ(Run("select 3 4\ndialog page " + std::to_string(each.page) +
                "\ndialog set 1506 7\ndialog press OK\nrun SkDimPropCmd\n"),
            "");
  EXPECT_EQ(RecordOf(4).value("Terminator1", 6), 8);
  // 6 is also the fallback, so for PART it covers a record that has no second terminator at all.
  EXPECT_EQ(RecordOf(4).value("Terminator2", 6), each.second);
}

// Choosing the first terminator sets the second to 8 as well under PELN and DETAIL; under PART the
// second stays at 6.
INSTANTIATE_TEST_SUITE_P(Environments, DimTerminatorPageTest,
                         ::testing::Values(TerminatorPageCase{"PART", 0, 6}, TerminatorPageCase{"PELN", 3, 8},
                                           TerminatorPageCase{"DETAIL", 6, 8}));

TEST_F(DimParameterSheetTest, RadioButtonsWriteTheirCodes) {
  ASSERT_EQ(Environment("DETAIL"), "");
  LoadDimensions(3.5, 3.5);
  // Button 1120 is set without a page step, so it has to be on the page the sheet opens at.
  ASSERT_EQ(Run("select 3 4\ndialog set 1120 1\ndialog page 1\ndialog set 1518 1\ndialog set 1516 1\n"
                "dialog press OK\nrun SkDimPropCmd\n"),
            "");
  nlohmann::json record = RecordOf(4);
  // The fallback is 1 here because 0 is the value expected; with 0 as the fallback a field never
  // written would pass.
  EXPECT_EQ(record.value("GeneralMode", 1), 0) << "the second of the inverse pair is 0";
  EXPECT_EQ(record.value("PrimaryMode", 0), 2);
  EXPECT_EQ(record.value("PrimaryOption2", 0), 1);
  for (const char* written : {"GeneralMode", "PrimaryMode", "PrimaryOption2"}) record.erase(written);
  EXPECT_TRUE(record.empty()) << record.dump();
}

TEST_F(DimParameterSheetTest, TheSheetHasNoApplyButton) {
  // The failed press does not stop the script: the missing control is logged, and CANCEL still
  // closes the sheet.
  ASSERT_EQ(Run("dialog press APPLY\ndialog press CANCEL\nrun Dimension_Parameter\n"), "");
  EXPECT_TRUE(Logged("dialog", "no control APPLY"));
  EXPECT_TRUE(Logged("dialog", "close CANCEL"));
}

TEST_F(DimParameterSheetTest, NothingSelectedOpensNoSheet) {
  ASSERT_EQ(Environment("DETAIL"), "");
  // Run still reports success: an empty selection is no error, the command simply shows no page.
  ASSERT_EQ(Run("run SkDimPropCmd\n"), "");
  EXPECT_TRUE(TemplatesShown().empty());
}

}  // namespace
