// The value set and its drop-down: a pick only from the shown set and within
// its items, reported to the parent, the set closed again.
#include "host/control/value_set.h"
#include "tests/host/control_recording_section.h"

namespace {

// A small picture grid and the drop-down that shows it are run against two bitmaps, written to a
// resource file and loaded as a module for each test. A test first fills set_ with named pictures;
// the drop-down test then shows the set, picks an item, and expects the parent to be told and the
// set hidden again. PIC_B, 4 by 3, is the larger picture and so fixes the cell size.
constexpr std::string_view kPictures = R"(
bitmap PIC_A 3 2
  palette . 255 255 255
  palette # 0 0 0
  |#.#|
  |.#.|
end
bitmap PIC_B 4 3
  palette # 0 0 0
  |####|
  |####|
  |####|
end
)";

class ValueSetTest : public RecordingSectionFixture {
 protected:
  void SetUp() override {
    // Comes first because section_ and folder_, used below, belong to the base fixture.
    RecordingSectionFixture::SetUp();
    pictures_ = LoadLibraryEx(folder_.Write("PICTURES.RSL", kPictures).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pictures_, nullptr);
    ASSERT_TRUE(set_.Create(WS_CHILD, &section_, 33334));
  }
  void TearDown() override {
    // TearDown runs even after an ASSERT in SetUp has failed, so the module may still be null
    // here.
    if (pictures_ != nullptr) FreeLibrary(pictures_);
    RecordingSectionFixture::TearDown();
  }

  HMODULE pictures_ = nullptr;
  ZPelnValueSet set_;
};

constexpr const char* kNames[] = {"PIC_A", "PIC_B", "PIC_A"};

TEST_F(ValueSetTest, ItemsAreTheNamedPicturesInTheirGrid) {
  const char* missing[] = {"PIC_A", "NO_SUCH"};
  // One unknown name refuses the whole list: PIC_A is not kept either, and the count stays 0.
  EXPECT_FALSE(set_.SetButtons(missing, 2, 1, pictures_));
  EXPECT_EQ(set_.GetItemCount(), 0);
  ASSERT_TRUE(set_.SetButtons(kNames, 3, 2, pictures_));
  set_.SetSpacing(1, 1);
  set_.SizeToContent();
  RECT rect{};
  GetWindowRect(set_.GetSafeHwnd(), &rect);
  // Two columns and two rows of the largest picture with its spacing.
  EXPECT_EQ(rect.right - rect.left, 2 * 5);
  // Three items in two columns need two rows, each 3 high for PIC_B plus 1 of spacing.
  EXPECT_EQ(rect.bottom - rect.top, 2 * 4);
  set_.SetCurrentItem(2);
  EXPECT_EQ(set_.GetCurrentItem(), 2);
  // Valid indexes are 0 to 2, so 3 is ignored and the current item stays.
  set_.SetCurrentItem(3);
  EXPECT_EQ(set_.GetCurrentItem(), 2);
}

TEST_F(ValueSetTest, APickFromTheDroppedSetIsReportedAndClosesIt) {
  ASSERT_TRUE(set_.SetButtons(kNames, 3, 1, pictures_));
  ZValueSetDropdown dropdown;
  ASSERT_TRUE(dropdown.Create(&section_, &set_));
  EXPECT_FALSE(set_.PickItem(1)) << "hidden";
  CWnd button;
  button.SubclassWindow(section_.GetDlgItem(1007));
  ASSERT_TRUE(dropdown.ShowDropDown(&button));
  button.UnsubclassWindow();
  EXPECT_TRUE(IsWindowVisible(set_.GetSafeHwnd()));
  EXPECT_FALSE(set_.PickItem(3)) << "no such item";
  EXPECT_FALSE(set_.PickItem(-1));
  // The refused picks sent nothing, so the report found below can only come from the accepted one.
  EXPECT_FALSE(Reported(WM_COMMAND, MAKEWPARAM(33334, ZPelnValueSet::kItemPicked)));
  EXPECT_TRUE(set_.PickItem(1));
  EXPECT_EQ(set_.GetCurrentItem(), 1);
  EXPECT_TRUE(Reported(WM_COMMAND, MAKEWPARAM(33334, ZPelnValueSet::kItemPicked)));
  EXPECT_FALSE(IsWindowVisible(set_.GetSafeHwnd()));
  EXPECT_FALSE(dropdown.IsDroppedDown());
}

}  // namespace
