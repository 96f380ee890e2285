// A drawing's sheets: a new drawing's, insertion with the smallest free
// name, renaming rules, deletion with the sheet's elements, the setup's
// scale array, and the sheets and each element's sheet in the saved file.
#include <gtest/gtest.h>

#include <sstream>

#include "host/application/application.h"
#include "host/application/document_file.h"
#include "host/elements/line_element.h"
#include "host/docsupport/member_roadmap.h"
#include "host/zengine/iz_group.h"

namespace {

using host::ComPtr;
using host::Document;
using host::DrawingSheets;
using host::LineElement;
using host::Sheet;

// Every test works on the document of a freshly started application. The helpers file lines,
// insert and rename sheets through the automation-style calls, and read the working sheets' names
// back. Inserting makes the new sheet the active one, and a line goes onto the sheet active at
// that moment, so the order of FileLine and Insert calls decides which sheet holds which line.
class DrawingSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override { application_->Shutdown(); }

  Document& document() { return application_->document(); }
  DrawingSheets& sheets() { return document().sheets(); }

  // Files a horizontal line from x 0 to 10 at the given height. The returned pointer keeps the
  // line alive, so a test can still ask about it after its sheet is deleted.
  ComPtr<LineElement> FileLine(double y) {
    auto line = LineElement::Create();
    line->SetStartPoint(0, y);
    line->SetEndPoint(10, y);
    EXPECT_EQ(document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return line;
  }
  static VARIANT Name(const char* name) {
    VARIANT value{};
    value.vt = VT_BSTR;
    value.bstrVal = platform::BstrFromUtf8(name);
    return value;
  }
  // A VT_ERROR variant is how an automation caller marks an optional argument as left out.
  static VARIANT Missing() {
    VARIANT value{};
    value.vt = VT_ERROR;
    return value;
  }
  // The fourth argument names the sheet to insert after; null leaves it out. Add hands back a
  // reference, which is released at once because the tests reach the new sheet through
  // sheets().active().
  void Insert(const char* after) {
    VARIANT name = after != nullptr ? Name(after) : Missing();
    IUnknown* made = nullptr;
    ASSERT_EQ(sheets().Add(Missing(), Missing(), Missing(), name, &made), S_OK);
    made->Release();
    VariantClear(&name);
  }
  // The result is held in a local so that both strings can be freed before returning, whether or
  // not the rename was accepted.
  HRESULT Rename(const char* from, const char* to) {
    BSTR oldName = platform::BstrFromUtf8(from);
    BSTR newName = platform::BstrFromUtf8(to);
    const HRESULT result = sheets().Rename(oldName, newName);
    SysFreeString(oldName);
    SysFreeString(newName);
    return result;
  }
  // Lists the working sheets in their order; the background sheet is not among them.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const ComPtr<Sheet>& sheet : sheets().working()) names.push_back(platform::Utf16ToUtf8(sheet->name()));
    return names;
  }

  ComPtr<host::Application> application_;
};

TEST_F(DrawingSheetsTest, ANewDrawingHasSheetOneAndABackground) {
  ASSERT_EQ(Names(), std::vector<std::string>{"Sheet1"});
  EXPECT_EQ(sheets().active().name(), u"Sheet1");
  EXPECT_EQ(sheets().background().name(), u"Background");
  const host::SheetSetupValues& setup = sheets().active().setup();
  EXPECT_EQ(setup.width, 210.0);
  EXPECT_EQ(setup.height, 297.0);
  EXPECT_EQ(setup.sizeMode, 29);
  EXPECT_EQ(setup.scaleMode, -1);
  EXPECT_EQ(setup.unitsIndex, 1);
  EXPECT_EQ(setup.precisionIndex, 2);
  EXPECT_TRUE(sheets().AreDefault());
}

// The first insertion makes Sheet2. The second finds 2 taken, makes Sheet3 and puts it directly
// after Sheet1, ahead of Sheet2.
TEST_F(DrawingSheetsTest, AnInsertedSheetTakesTheSmallestFreeNumberAfterTheNamedOne) {
  Insert("Sheet1");
  Insert("Sheet1");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Sheet1", "Sheet3", "Sheet2"}));
  EXPECT_EQ(sheets().active().name(), u"Sheet3");
  // Renaming frees the number 2, so the next insertion is Sheet2 again and not Sheet4.
  ASSERT_EQ(Rename("Sheet2", "Plan"), S_OK);
  Insert(nullptr);  // no name: last
  EXPECT_EQ(Names(), (std::vector<std::string>{"Sheet1", "Sheet3", "Plan", "Sheet2"}));
  // An unknown name is no error: the sheet goes to the end. With Sheet1, Sheet2 and Sheet3 in use,
  // the smallest free number is 4.
  Insert("None such");
  EXPECT_EQ(Names().back(), "Sheet4");
}

TEST_F(DrawingSheetsTest, AnInsertedSheetTakesTheSetupOfTheSheetItFollows) {
  sheets().active().setup().width = 420.0;
  // From here active() is the new sheet, so the width read below is the copied one and not the
  // value set on Sheet1.
  Insert("Sheet1");
  EXPECT_EQ(sheets().active().setup().width, 420.0);
}

// The cases share one set of sheets and run in order. The successful rename to "Plan" must stay
// last, since the earlier cases need Sheet2 and a free "Plan".
TEST_F(DrawingSheetsTest, RenameRefusesAnEmptyOrTakenNameButNotItsOwn) {
  Insert("Sheet1");
  const struct {
    const char* meaning;
    const char* from;
    const char* to;
    HRESULT result;
  } cases[] = {
      {"empty name", "Sheet2", "", E_INVALIDARG},
      {"another sheet's name", "Sheet2", "Sheet1", E_INVALIDARG},
      {"the background sheet is no working sheet", "Background", "Plan", E_INVALIDARG},
      {"no sheet of the old name", "Sheet9", "Plan", E_INVALIDARG},
      {"its own name", "Sheet2", "Sheet2", S_OK},
      {"a free name", "Sheet2", "Plan", S_OK},
  };
  for (const auto& each : cases) EXPECT_EQ(Rename(each.from, each.to), each.result) << each.meaning;
  EXPECT_EQ(Names(), (std::vector<std::string>{"Sheet1", "Plan"}));
}

TEST_F(DrawingSheetsTest, DeletingASheetTakesItsElementsAndLeavesTheOthers) {
  const auto kept = FileLine(0);
  Insert("Sheet1");
  // Filed after the insertion, so this line is on Sheet2, while the first one stays on Sheet1.
  const auto gone = FileLine(5);
  ASSERT_EQ(sheets().active().Delete(), S_OK);
  EXPECT_TRUE(document().IsFiled(kept->Unknown()));
  EXPECT_FALSE(document().IsFiled(gone->Unknown()));
  EXPECT_EQ(sheets().active().name(), u"Sheet1");
  // The last working sheet stays, with its line.
  EXPECT_EQ(sheets().active().Delete(), E_FAIL);
  EXPECT_TRUE(document().IsFiled(kept->Unknown()));
  EXPECT_EQ(sheets().background().Delete(), E_FAIL);
}

TEST_F(DrawingSheetsTest, OnlyTheShownSheetsElementsAreShown) {
  const auto first = FileLine(0);
  Insert("Sheet1");
  const auto second = FileLine(5);
  EXPECT_FALSE(document().IsOnShownSheet(first->Unknown()));
  EXPECT_TRUE(document().IsOnShownSheet(second->Unknown()));
  // Showing the background hides the working sheet's elements, though that sheet's line was shown
  // a moment before.
  sheets().ShowBackground(true);
  EXPECT_FALSE(document().IsOnShownSheet(second->Unknown()));
}

TEST_F(DrawingSheetsTest, TheSetupGivesTheScaleAsTwoDoublesFromIndexZero) {
  IUnknown* object = nullptr;
  ASSERT_EQ(sheets().active().GetSetup(&object), S_OK);
  IZSheetSetup* setup = nullptr;
  ASSERT_EQ(object->QueryInterface(IZSheetSetup::iid, reinterpret_cast<void**>(&setup)), S_OK);
  // The queried interface holds its own reference, so the first one can go.
  object->Release();
  ASSERT_EQ(setup->PutScale(1.0, 50.0), S_OK);
  SAFEARRAY* scale = nullptr;
  ASSERT_EQ(setup->GetScale(&scale), S_OK);
  // Starting at -1 keeps a failed bounds call from passing as 0 or 1.
  LONG lower = -1;
  LONG upper = -1;
  EXPECT_EQ(SafeArrayGetDim(scale), 1u);
  SafeArrayGetLBound(scale, 1, &lower);
  SafeArrayGetUBound(scale, 1, &upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 1);
  double values[2] = {};
  for (LONG i = 0; i < 2; ++i) SafeArrayGetElement(scale, &i, &values[i]);
  EXPECT_EQ(values[0], 1.0);
  EXPECT_EQ(values[1], 50.0);
  // The array belongs to the caller, who must destroy it.
  SafeArrayDestroy(scale);
  setup->Release();
}

TEST_F(DrawingSheetsTest, TheRootGroupAnswersTheSheetsAsItsMember) {
  const ZMemberRoadmap path(u"Sheets");
  IZSheets* found = nullptr;
  ASSERT_EQ(document().GetMember(&path, IZSheets::iid, reinterpret_cast<void**>(&found)), S_OK);
  // The cast picks the same interface that GetMember returned, because pointers to different bases
  // of one object may differ.
  EXPECT_EQ(static_cast<IZSheets*>(&sheets()), found);
  found->Release();
}

TEST_F(DrawingSheetsTest, SheetsAndEachElementsSheetComeBackFromTheFile) {
  FileLine(0);
  Insert("Sheet1");
  ASSERT_EQ(Rename("Sheet2", "Plan"), S_OK);
  sheets().active().setup().scaleDrawingValue = 50.0;
  FileLine(5);
  const std::string text = host::SaveDocumentText(document());
  // The text form and the JSON form must describe the same document, since both are loaded below.
  EXPECT_EQ(nlohmann::json::parse(text), host::SaveDocument(document()));
  const nlohmann::json saved = host::SaveDocument(document());
  EXPECT_EQ(saved["activeSheet"], "Plan");
  // An element stores its sheet as a position in the saved list, counted from 0: the first line
  // was filed on Sheet1, the second on the sheet now named Plan.
  EXPECT_EQ(saved["elements"][0]["sheet"], 0);
  EXPECT_EQ(saved["elements"][1]["sheet"], 1);
  std::string error;
  ASSERT_TRUE(host::LoadDocument(document(), saved, &error)) << error;
  EXPECT_EQ(host::SaveDocument(document()), saved);
  EXPECT_EQ(sheets().active().setup().scaleDrawingValue, 50.0);
  std::istringstream stream(text);
  // The same drawing is loaded again through the stream reader, which must give the same result as
  // the JSON loader.
  ASSERT_EQ(host::LoadDocumentText(document(), stream, &error), host::TextLoad::kLoaded) << error;
  EXPECT_EQ(host::SaveDocument(document()), saved);
}

// With the sheets still as a new drawing has them, the file leaves out the list, the active sheet
// and each element's sheet number.
TEST_F(DrawingSheetsTest, ANewDrawingsSheetsAreNotWritten) {
  FileLine(0);
  const nlohmann::json saved = host::SaveDocument(document());
  EXPECT_FALSE(saved.contains("sheets"));
  EXPECT_FALSE(saved.contains("activeSheet"));
  EXPECT_FALSE(saved["elements"][0].contains("sheet"));
}

// The good file lists Sheet1, Sheet2 and the background at positions 0, 1 and 2. Turning entry 2
// into a working sheet therefore leaves no background, and 3 is the first element position outside
// the list.
TEST_F(DrawingSheetsTest, DamagedSheetsAreRefusedAndChangeNothing) {
  FileLine(0);
  Insert("Sheet1");
  const nlohmann::json good = host::SaveDocument(document());
  const struct {
    const char* meaning;
    const char* pointer;
    nlohmann::json value;
  } cases[] = {
      {"a sheet without a name", "/sheets/0/name", ""},
      {"two working sheets of one name", "/sheets/1/name", "Sheet1"},
      {"no background sheet", "/sheets/2/kind", "working"},
      {"an unknown kind", "/sheets/0/kind", "paper"},
      {"a negative width", "/sheets/0/width", -1.0},
      {"a scale of one number", "/sheets/0/scale", {1.0}},
      {"three margins", "/sheets/0/margins", {0.0, 0.0, 0.0}},
      {"an active sheet that is not there", "/activeSheet", "Plan"},
      {"the background as the active sheet", "/activeSheet", "Background"},
      {"an element on a sheet not listed", "/elements/0/sheet", 3},
      {"an element's sheet not a number", "/elements/0/sheet", "Sheet1"},
  };
  for (const auto& each : cases) {
    nlohmann::json file = good;
    // The JSON pointer replaces one value in a fresh copy of the good file, so each case carries a
    // single kind of damage.
    file[nlohmann::json::json_pointer(each.pointer)] = each.value;
    std::string error;
    EXPECT_FALSE(host::LoadDocument(document(), file, &error)) << each.meaning;
    EXPECT_FALSE(error.empty()) << each.meaning;
    // Compares the whole document, so a load that changed sheets or elements before refusing would
    // fail here.
    EXPECT_EQ(host::SaveDocument(document()), good) << each.meaning;
  }
}

}  // namespace
