// The user attribute page on one selected circle: texts longer than any
// fixed record are kept whole, an edited value keeps its attribute's type
// and one that does not read as it, or rows for a collection, keep the
// sheet open with nothing changed, and the set list tells sets, the
// standard set and collections apart.
#include <gtest/gtest.h>

#include <functional>

#include "editing/attribute_set_list.h"
#include "editing/user_attr_page.h"
#include "host/application/document_file.h"
#include "host/control/standard_controls.h"
#include "tests/editing/element_json.h"
#include "tests/editing/one_page_sheet.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using nlohmann::json;

// Shows the user attribute page in a one-page sheet for a single circle, types into its grid as a
// user would, and compares the circle's attributes as saved afterwards. A test loads the circle
// with its attribute sets, ShowSheet runs the sheet with a driver that types and presses OK, and
// SavedAttributes reads the result through the document's own saving. A sheet still open after OK
// means the page refused the input. The last test works on the set list directly, without a sheet.
constexpr int kGrid = 1230;

// Types into the grid, presses OK, and Cancel when the sheet stayed open.
class GridTyping : public platform::ModalDriver {
 public:
  explicit GridTyping(std::function<void(ZGridWindow&)> type) : type_(std::move(type)) {}
  void Opened(platform::ModalWindow&, int) override {}
  void Drive(platform::ModalWindow& window) override {
    ZGridWindow* grid = ZGridWindow::OfControl(window.ShowControl(kGrid));
    ASSERT_NE(grid, nullptr);
    type_(*grid);
    for (const int button : {IDOK, IDCANCEL}) {
      // After OK this is where an accepted sheet leaves the loop, with stayedOpen still false.
      // Otherwise Cancel follows, so the modal sheet ends in either case.
      if (!window.IsOpen()) return;
      if (button == IDCANCEL) stayedOpen = true;
      const HWND pressed = window.ShowControl(button);
      // Sends the parent what a click on the button would: the id in the low word, 0 for
      // BN_CLICKED in the high word, and the button's handle.
      SendMessage(GetParent(pressed), WM_COMMAND, static_cast<WPARAM>(button), reinterpret_cast<LPARAM>(pressed));
    }
  }
  void PageShown(HWND, UINT) override {}
  void PageTaken(HWND, UINT) override {}
  void Closed(platform::ModalWindow&, int) override {}

  bool stayedOpen = false;

 private:
  std::function<void(ZGridWindow&)> type_;
};

class UserAttrPageTest : public PlacementScriptTest {
 protected:
  void Load(const json& attributes) {
    json circle = CircleJson(1, 0, 0, 5);
    // A null argument leaves the key out altogether, giving a circle without any attribute sets.
    if (!attributes.is_null()) circle["attributes"] = attributes;
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(),
                                   {{"format", "sketch-document/1"}, {"elements", {circle}}, {"nextId", 2}}, &error))
        << error;
    ASSERT_EQ(Run("select 1\n"), "");
  }
  // Whether the sheet stayed open after OK.
  bool ShowSheet(std::function<void(ZGridWindow&)> type) {
    // The window classes have to exist before the sheet creates its controls.
    RegisterStandardControlClasses();
    GridTyping typing(std::move(type));
    CSkUserAttrPage page;
    ShowOnePageSheet(page, application_->view().selectSet(), typing);
    return typing.stayedOpen;
  }
  json SavedAttributes() {
    const json element = host::SaveDocument(application_->document())["elements"][0];
    // Gives null when the saved element has no attributes key.
    return element.value("attributes", json());
  }
};

TEST_F(UserAttrPageTest, LongNamesAndValuesAreKeptWhole) {
  // With no set on the circle, the typed row is expected in a new set named Default.
  Load(nullptr);
  const std::string name(300, 'n');
  const std::string value(5000, 'v');
  EXPECT_FALSE(ShowSheet([&](ZGridWindow& grid) {
    grid.TypeIntoCell(0, 0, name);
    grid.TypeIntoCell(0, 1, value);
  }));
  EXPECT_EQ(SavedAttributes(), json::parse(R"([{"name": "Default", "attributes": [{"name": ")" + name +
                                           R"(", "text": ")" + value + R"("}]}])"));
}

TEST_F(UserAttrPageTest, EditedValuesKeepTheirAttributesTypes) {
  const json saved = json::parse(R"([{"name": "Props", "attributes": [
      {"name": "Count", "integer": 3}, {"name": "Mass", "real": 2.5}, {"name": "Note", "text": "7"}]}])");
  Load(saved);
  EXPECT_FALSE(ShowSheet([](ZGridWindow& grid) {
    grid.TypeIntoCell(0, 1, "4");
    grid.TypeIntoCell(1, 1, "0.125");
    // The old text "7" looks like a number too, but its attribute is a text and stays one.
    grid.TypeIntoCell(2, 1, "8");
    // A new name is a text, whatever it reads as.
    grid.TypeIntoCell(3, 0, "Width");
    grid.TypeIntoCell(3, 1, "12");
  }));
  EXPECT_EQ(SavedAttributes(), json::parse(R"([{"name": "Props", "attributes": [
      {"name": "Count", "integer": 4}, {"name": "Mass", "real": 0.125}, {"name": "Note", "text": "8"},
      {"name": "Width", "text": "12"}]}])"));
}

TEST_F(UserAttrPageTest, AValueThatDoesNotReadAsItsTypeKeepsTheSheetOpenAndChangesNothing) {
  const json saved = json::parse(R"([{"name": "Props", "attributes": [
      {"name": "Note", "text": "a"}, {"name": "Count", "integer": 3}]}])");
  Load(saved);
  EXPECT_TRUE(ShowSheet([](ZGridWindow& grid) {
    // This edit is valid by itself. It must still not be saved, because the next row fails: the
    // values are written all together or not at all.
    grid.TypeIntoCell(0, 1, "b");
    grid.TypeIntoCell(1, 1, "three");
  }));
  EXPECT_EQ(SavedAttributes(), saved);
}

TEST_F(UserAttrPageTest, RowsForACollectionAreRefusedRatherThanLost) {
  const json saved = json::parse(R"([{"name": "Parts", "collection": true}])");
  Load(saved);
  EXPECT_TRUE(ShowSheet([](ZGridWindow& grid) {
    grid.TypeIntoCell(0, 0, "Material");
    grid.TypeIntoCell(0, 1, "Steel");
  }));
  EXPECT_EQ(SavedAttributes(), saved);
}

TEST_F(UserAttrPageTest, TheListTellsTheKindsOfSetsApartAndMakesEach) {
  Load(json::parse(R"([{"name": "Props", "attributes": []}, {"name": "STD_ATTR_SET_NAME", "attributes": []},
                       {"name": "Parts", "collection": true}])"));
  IUnknown* circle = application_->document().FindElement(1);
  AttributeSetList list;
  list.Load(circle);
  ASSERT_EQ(list.count(), 3u);
  EXPECT_EQ(list.Get(0)->kind, AttributeSetKind::kNamed);
  EXPECT_EQ(list.Get(1)->kind, AttributeSetKind::kStandard);
  EXPECT_EQ(list.Get(2)->kind, AttributeSetKind::kCollection);
  // An index just past the end gives null.
  EXPECT_EQ(list.Get(3), nullptr);
  // A collection's attributes are not the list's to show or write.
  std::vector<AttributeRecord> records{{"x", "y"}};
  EXPECT_EQ(AttributeSetList::Format(nullptr, *list.Get(2), &records), S_OK);
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(AttributeSetList::AddAttribute(*list.Get(2), {"x", "y"}), S_FALSE);
  const struct {
    AttributeSetKind kind;
    const char* name;
    HRESULT result;
  } made[] = {
      {AttributeSetKind::kStandard, "", S_OK},  // opened: the element has one
      {AttributeSetKind::kNamed, "Extra", S_OK},
      {AttributeSetKind::kNamed, "Props", E_INVALIDARG},
      {AttributeSetKind::kCollection, "More", S_OK},
  };
  for (const auto& each : made) {
    // Create leaves the list holding just the entry it made or opened, so the list is read again
    // from the circle for each case.
    list.Load(circle);
    const AttributeSetEntry* entry = nullptr;
    EXPECT_EQ(list.Create(each.kind, {circle, each.name, 0}, &entry), each.result) << each.name;
    // For the refused duplicate name "Props" only the result is checked, as there is no entry to
    // look at.
    if (FAILED(each.result)) continue;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, each.kind);
    EXPECT_EQ(list.count(), 1u);
  }
  list.Load(circle);
  // The three loaded sets plus Extra and More. The standard set was opened and not added, and the
  // second Props was refused.
  EXPECT_EQ(list.count(), 5u);
}

}  // namespace
