// The resource API on data modules: strings with safe truncation, resource
// handles, cursors made once, the system cursors, and the 2D.RSL file the
// build produces.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win32/cursor.h"
#include "platform/win32/errors.h"
#include "platform/win32/module.h"
#include "platform/win32/resources.h"
#include "tests/platform/temp_folder.h"

namespace {

// The strings are chosen for their encoding: 17 has two-byte characters, 18 has one outside the
// basic plane that needs a surrogate pair in UTF-16, and 19 is present but empty. The numbers and
// positions are repeated in the expectations below.
constexpr std::string_view kSource = R"(string 17 "Grüße"
string 18 "a😀b"
string 19 ""
dialog 6022 100 20 "Line"
  control 1008 EDIT "" 0 0 40 12
end
menu 8002
  item 1 "Delete"
end
cursor 131 1 1
  |.#.|
  |###|
  |.#.|
end
bitmap IDB_MARK 1 1
  palette # 0 0 255
  |#|
end
)";

// A data module made from kSource, freed when the test ends.
class DataModule : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source text is written to disk and loaded as a data file. The file name matters, because
    // cursors carry it in their own name.
    module_ = LoadLibraryEx(folder_.Write("TEST.RSL", kSource).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // A fatal failure here makes gtest skip the test body, so the tests can use the module without
    // checking it again.
    ASSERT_NE(module_, nullptr) << platform::LastModuleError();
  }
  void TearDown() override { FreeLibrary(module_); }

  TempFolder folder_;
  HMODULE module_ = nullptr;
};

TEST_F(DataModule, LoadStringTruncatesOnACharacterBoundary) {
  // "Grüße" is G r ü(2 bytes) ß(2 bytes) e: 7 bytes.
  struct Case {
    // The size is the whole buffer with room for the terminator; the answer is the bytes copied
    // without it.
    int size;
    int answer;
    std::string text;
  };
  // Size 7 leaves 6 bytes for text, just enough for "Grüß". Size 6 leaves 5, where ß would need a
  // sixth, so the text ends after 4. Size 4 leaves 3, and ü does not fit after "Gr". Size 1 holds
  // the terminator alone.
  for (const Case& c : {Case{100, 7, "Grüße"}, Case{8, 7, "Grüße"}, Case{7, 6, "Grüß"}, Case{6, 4, "Grü"},
                        Case{4, 2, "Gr"}, Case{1, 0, ""}}) {
    SCOPED_TRACE(c.size);
    char buffer[100];
    // Filled with a visible character so that a terminator the call did not write would show up as
    // extra text.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(LoadString(module_, 17, buffer, c.size), c.answer);
    EXPECT_EQ(std::string(buffer), c.text);
  }
  char buffer[4] = "xyz";
  // The buffer held "xyz" before, so reading back an empty text shows that the terminator is
  // written even when there is nothing to copy.
  EXPECT_EQ(LoadString(module_, 19, buffer, 4), 0);
  EXPECT_EQ(std::string(buffer), "");
  // An absent string answers 0 just like an empty one; the last error tells them apart.
  EXPECT_EQ(LoadString(module_, 99, buffer, 4), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // Without room, or without a buffer at all, not even a terminator can be written, and the answer
  // is 0.
  EXPECT_EQ(LoadString(module_, 17, buffer, 0), 0);
  EXPECT_EQ(LoadString(module_, 17, nullptr, 4), 0);
}

TEST_F(DataModule, LoadStringWNeverSplitsASurrogatePair) {
  WCHAR buffer[8];
  // Sizes and answers count UTF-16 units: a, two for the pair, and b make 4.
  EXPECT_EQ(LoadStringW(module_, 18, buffer, 8), 4);
  EXPECT_EQ(std::u16string(buffer), u"a😀b");
  EXPECT_EQ(LoadStringW(module_, 18, buffer, 3), 1);  // room for a and half the pair only
  EXPECT_EQ(std::u16string(buffer), u"a");
  // One unit more than before leaves room for three, so the pair now fits whole and only b is
  // lost.
  EXPECT_EQ(LoadStringW(module_, 18, buffer, 4), 3);
  EXPECT_EQ(std::u16string(buffer), u"a😀");
  // The same text that takes 7 bytes in UTF-8 is 5 units here.
  EXPECT_EQ(LoadStringW(module_, 17, buffer, 8), 5);
  EXPECT_EQ(std::u16string(buffer), u"Grüße");
}

TEST_F(DataModule, FindResourceAnswersOneHandlePerResource) {
  const HRSRC dialog = FindResource(module_, MAKEINTRESOURCE(6022), RT_DIALOG);
  ASSERT_NE(dialog, nullptr);
  // The text "#6022" and the number 6022 name the same resource, so the handle must be the same
  // too.
  EXPECT_EQ(FindResource(module_, "#6022", RT_DIALOG), dialog);
  EXPECT_NE(FindResource(module_, MAKEINTRESOURCE(8002), RT_MENU), nullptr);
  // A cursor is found under both types, as a group and as a single image, although the source
  // defines it once.
  EXPECT_NE(FindResource(module_, MAKEINTRESOURCE(131), RT_GROUP_CURSOR), nullptr);
  EXPECT_NE(FindResource(module_, MAKEINTRESOURCE(131), RT_CURSOR), nullptr);
  EXPECT_NE(FindResource(module_, "idb_mark", RT_BITMAP), nullptr);
  // Strings are found by their block of sixteen: 17 to 19 are in block 2.
  EXPECT_NE(FindResource(module_, MAKEINTRESOURCE(17 / 16 + 1), RT_STRING), nullptr);
  // Block 1 covers strings 0 to 15, and the source defines none of them.
  EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(1), RT_STRING), nullptr);

  EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(6022), RT_MENU), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // A known type without this resource and a type that does not exist give different errors, so a
  // caller can tell which part of the request was wrong.
  EXPECT_EQ(FindResource(module_, MAKEINTRESOURCE(6022), MAKEINTRESOURCE(99)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
  // Resources belong to the module they were loaded with; the program itself does not have this
  // dialog.
  EXPECT_EQ(FindResource(GetModuleHandle(nullptr), MAKEINTRESOURCE(6022), RT_DIALOG), nullptr);
}

TEST_F(DataModule, TypedAccessorsAnswerTheData) {
  const platform::DialogTemplate* dialog = platform::FindDialogTemplate(module_, 6022);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->caption, "Line");
  EXPECT_NE(dialog->FindControl(1008), nullptr);
  EXPECT_EQ(platform::FindDialogTemplate(module_, 6023), nullptr);
  // A negative number must find nothing and must not be taken for its positive counterpart.
  EXPECT_EQ(platform::FindDialogTemplate(module_, -6022), nullptr);
  ASSERT_NE(platform::FindMenu(module_, 8002), nullptr);
  EXPECT_EQ(platform::FindMenu(module_, 8002)->items.at(0).text, "Delete");
  const platform::BitmapImage* bitmap = platform::FindBitmap(module_, "IDB_MARK");
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->PixelAt(0, 0), RGB(0, 0, 255));
  ASSERT_NE(platform::FindString(module_, 17), nullptr);
  EXPECT_EQ(*platform::FindString(module_, 17), "Grüße");
}

TEST_F(DataModule, ACursorIsMadeOnceAndNamedByFileAndNumber) {
  const HCURSOR cursor = LoadCursor(module_, MAKEINTRESOURCE(131));
  ASSERT_NE(cursor, nullptr);
  // Repeated loads give the same handle, by number or by text, so handles can be compared to tell
  // cursors apart.
  EXPECT_EQ(LoadCursor(module_, MAKEINTRESOURCE(131)), cursor);
  EXPECT_EQ(LoadCursor(module_, "#131"), cursor);
  EXPECT_EQ(cursor->name, "TEST.RSL#131");
  EXPECT_EQ(cursor->module, module_);
  EXPECT_EQ(cursor->resourceId, 131);
  EXPECT_EQ(cursor->hotSpot, (POINT{1, 1}));
  EXPECT_EQ(cursor->rows, (std::vector<std::string>{".#.", "###", ".#."}));
  EXPECT_EQ(LoadCursor(module_, MAKEINTRESOURCE(132)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // A module's cursor is not a system cursor and the other way round.
  EXPECT_EQ(LoadCursor(module_, IDC_ARROW), nullptr);
}

TEST_F(DataModule, ACursorOutlivesItsModuleWithoutPointingAtIt) {
  const HCURSOR cursor = LoadCursor(module_, MAKEINTRESOURCE(131));
  ASSERT_NE(cursor, nullptr);
  // The module is freed while the cursor is still in use: its picture data and name must stay, and
  // only its link to the module is cleared.
  ASSERT_TRUE(FreeLibrary(module_));
  EXPECT_EQ(cursor->module, nullptr);
  EXPECT_EQ(cursor->name, "TEST.RSL#131");
  char buffer[8];
  EXPECT_EQ(LoadString(module_, 17, buffer, 8), 0) << "a freed module's handle is refused";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // TearDown frees whatever is stored here, so the handle already freed above must be forgotten.
  module_ = nullptr;
}

TEST(SystemCursors, EachLoadsOnceWithItsNameAndAHotSpotOnItsPicture) {
  // The ids are numbers carried in pointers, not texts, so they must not be printed or read as
  // strings; the names beside them serve as trace and expected value.
  const std::pair<const char*, const char*> cursors[] = {
      {IDC_ARROW, "IDC_ARROW"},     {IDC_IBEAM, "IDC_IBEAM"},     {IDC_WAIT, "IDC_WAIT"},
      {IDC_CROSS, "IDC_CROSS"},     {IDC_SIZENWSE, "IDC_SIZENWSE"}, {IDC_SIZENESW, "IDC_SIZENESW"},
      {IDC_SIZEWE, "IDC_SIZEWE"},   {IDC_SIZENS, "IDC_SIZENS"},   {IDC_SIZEALL, "IDC_SIZEALL"},
      {IDC_NO, "IDC_NO"},           {IDC_HAND, "IDC_HAND"}};
  for (const auto& [id, name] : cursors) {
    SCOPED_TRACE(name);
    const HCURSOR cursor = LoadCursor(nullptr, id);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, id), cursor);
    EXPECT_EQ(cursor->name, name);
    EXPECT_EQ(cursor->module, nullptr);
    // Fatal because the checks below read the first row.
    ASSERT_FALSE(cursor->rows.empty());
    for (const std::string& row : cursor->rows) {
      // Rows of equal width make the picture a rectangle, so the first row can stand for the width
      // in the hot spot check.
      EXPECT_EQ(row.size(), cursor->rows.front().size());
      EXPECT_EQ(row.find_first_not_of(".#o~"), std::string::npos) << row;
    }
    EXPECT_LT(cursor->hotSpot.x, static_cast<LONG>(cursor->rows.front().size()));
    EXPECT_LT(cursor->hotSpot.y, static_cast<LONG>(cursor->rows.size()));
  }
  // Cursor 131 belongs to a data module, and without a module only the system cursors are
  // searched.
  EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(131)), nullptr);
  EXPECT_EQ(LoadCursor(nullptr, nullptr), nullptr);
}

// The locate cursors of 2D.RSL: zones 3 to 12 on the white sheet (131 on) and
// the grey sheet (141 on), each with its aperture one pixel larger than the
// last, hot spot at the centre of the cross-hair.
TEST(LocaleLibrary2D, HoldsTheLocateCursorsOfEveryZone) {
  const HMODULE module = LoadLibraryEx(LOCALE_2D_PATH, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << platform::LastModuleError();
  for (const int first : {131, 141}) {
    for (int zone = 3; zone <= 12; ++zone) {
      // Zone 3 has the first number of its sheet and zone 12 the tenth: 131 to 140 and 141 to 150,
      // so the two ranges do not overlap.
      const int id = first + zone - 3;
      SCOPED_TRACE(id);
      const HCURSOR cursor = LoadCursor(module, MAKEINTRESOURCE(static_cast<WORD>(id)));
      ASSERT_NE(cursor, nullptr);
      EXPECT_EQ(cursor->name, "2D.RSL#" + std::to_string(id));
      const LONG centre = cursor->hotSpot.x;
      EXPECT_EQ(cursor->hotSpot.y, centre);
      // An odd number of rows gives the picture a true middle: with the centre at 15 there are 15
      // rows on either side, 31 in all.
      ASSERT_EQ(cursor->rows.size(), static_cast<std::size_t>(2 * centre + 1));
      const std::string& middle = cursor->rows[static_cast<std::size_t>(centre)];
      EXPECT_NE(middle[static_cast<std::size_t>(centre)], '.');
      // The aperture's sides cross the middle row zone pixels either side of the centre.
      EXPECT_NE(middle[static_cast<std::size_t>(centre - zone)], '.');
      // The pixel just inside the side must be clear. Together with the check above this fixes the
      // aperture's size: for zone 3 the side is at centre - 3 and centre - 2 is empty, so a cursor
      // drawn for another zone fails.
      EXPECT_EQ(middle[static_cast<std::size_t>(centre - zone + 1)], '.');
    }
  }
  char caption[64];
  EXPECT_GT(LoadString(module, 1, caption, sizeof caption), 0);
  EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
