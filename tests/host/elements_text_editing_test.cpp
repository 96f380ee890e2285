// Editing a text box in place: typing, the caret keys, hit tests against
// the turned box, the clipboard formats, and the click-placed box's growth.
#include <gtest/gtest.h>

#include <cstring>
#include <numbers>
#include <string>

#include "host/elements/text_box_element.h"
#include "platform/win32/clipboard.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"

namespace {

using host::TextBoxElement;

// The view an edit is begun in; the text only holds it.
class NoMembers final : public host::ComObject<IDispatch> {
 public:
  // Every member answers E_NOTIMPL, so an edit that needed something from its view through these
  // calls would get nothing.
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
};

// The clipboard and the key state live outside the fixture and outlast a test, so they are reset
// here. The text box is a member and is made anew for each test.
class TextEditingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ResetClipboard();
    // A 30 by 5 box: cells 3 wide.
    ASSERT_TRUE(text_->SetCorners(Point2d{10, 10}, Point2d{40, 15}));
  }
  void TearDown() override {
    // A shift key left down would turn the caret moves of the next test into selections.
    platform::SetKeyDown(VK_SHIFT, false);
    platform::ResetClipboard();
  }
  void Type(const char* characters) {
    // The cast widens single bytes, so this helper suits ASCII only. A failed ASSERT leaves the
    // helper, not the test that called it.
    for (const char* c = characters; *c != '\0'; ++c) ASSERT_EQ(text_->Char(static_cast<WCHAR>(*c), 0), S_OK);
  }
  std::pair<unsigned, unsigned> Selection() {
    // 99 lies beyond the text in these tests, so an output that was never written stands out.
    unsigned first = 99, last = 99;
    EXPECT_EQ(text_->GetSelection(&first, &last), S_OK);
    return {first, last};
  }
  static std::u16string ClipboardUnits() {
    EXPECT_TRUE(OpenClipboard(nullptr));
    HGLOBAL block = GetClipboardData(CF_UNICODETEXT);
    // The text is copied while the block is locked. The block belongs to the clipboard, so it is
    // unlocked but not freed, and its address must not be used afterwards.
    std::u16string units = block != nullptr ? std::u16string(static_cast<const char16_t*>(GlobalLock(block))) : u"";
    if (block != nullptr) GlobalUnlock(block);
    CloseClipboard();
    return units;
  }

  host::ComPtr<TextBoxElement> text_ = TextBoxElement::Create();
};

TEST_F(TextEditingTest, TypingInsertsAtTheCaretOrOverTheSelectionAndSkipsControlCodes) {
  // The tab and the carriage return are accepted with S_OK, as Type demands, but add nothing to
  // the text.
  Type("abc\tdef\r");
  EXPECT_EQ(text_->text(), "abcdef");
  // The selection covers "bc". X takes its place and the caret ends up behind it, at 2.
  ASSERT_EQ(text_->SetSelection(1, 3, 0), S_OK);
  Type("X");
  EXPECT_EQ(text_->text(), "aXdef");
  EXPECT_EQ(Selection(), std::make_pair(2u, 2u));
}

TEST_F(TextEditingTest, CaretKeysMoveOrExtendAndDeletionKeysDelete) {
  struct Case {
    const char* why;
    unsigned first, last;  // selection before
    UINT key;
    bool shift;
    const char* text;
    unsigned caretFirst, caretLast;
  };
  // Each row gives the selection before the key, then the text and selection after it. The lower
  // end always comes first, so shift and left from 3 reads as 2 to 3.
  const Case cases[] = {
      {"left moves one back", 3, 3, VK_LEFT, false, "abcdef", 2, 2},
      {"left at the start stays", 0, 0, VK_LEFT, false, "abcdef", 0, 0},
      {"left collapses a selection to its start", 1, 4, VK_LEFT, false, "abcdef", 1, 1},
      {"shift left extends", 3, 3, VK_LEFT, true, "abcdef", 2, 3},
      {"right at the end stays", 6, 6, VK_RIGHT, false, "abcdef", 6, 6},
      {"shift end selects to the end", 2, 2, VK_END, true, "abcdef", 2, 6},
      {"home", 4, 4, VK_HOME, false, "abcdef", 0, 0},
      {"backspace deletes before the caret", 3, 3, VK_BACK, false, "abdef", 2, 2},
      {"backspace at the start does nothing", 0, 0, VK_BACK, false, "abcdef", 0, 0},
      {"delete deletes after the caret", 3, 3, VK_DELETE, false, "abcef", 3, 3},
      {"delete at the end does nothing", 6, 6, VK_DELETE, false, "abcdef", 6, 6},
      {"delete takes a selection", 1, 4, VK_DELETE, false, "aef", 1, 1},
      {"other keys do nothing", 2, 2, VK_F1, false, "abcdef", 2, 2},
  };
  for (const Case& each : cases) {
    // Every case gets a new box, since the keys change the text and a selection could carry over
    // to the next row.
    auto text = TextBoxElement::Create();
    text_ = text;
    ASSERT_TRUE(text_->SetCorners(Point2d{10, 10}, Point2d{40, 15}));
    Type("abcdef");
    text_->SetSelection(each.first, each.last, 0);
    // KeyDown is not told about shift in its arguments. It has to read the key state, so that is
    // set before the call.
    platform::SetKeyDown(VK_SHIFT, each.shift);
    // A key that has nothing to do still answers S_OK, and only the text and the selection tell
    // the difference.
    EXPECT_EQ(text_->KeyDown(each.key, 0), S_OK) << each.why;
    EXPECT_EQ(text_->text(), each.text) << each.why;
    EXPECT_EQ(Selection(), std::make_pair(each.caretFirst, each.caretLast)) << each.why;
  }
}

TEST_F(TextEditingTest, HitTestsFindTheNearestBoundaryInsideTheTurnedBoxOnly) {
  Type("abcdef");
  // 77 is no possible index here, so it shows whether a miss leaves the output alone.
  unsigned index = 77;
  EXPECT_EQ(text_->HitTestCharacter(Point3d{14.6, 12, 0}, &index), S_OK);
  EXPECT_EQ(index, 2u);  // 4.6 along: nearer the boundary at 6 than at 3
  EXPECT_EQ(text_->HitTestCharacter(Point3d{39, 12, 0}, &index), S_OK);
  EXPECT_EQ(index, 6u);  // beyond the last character: the end
  index = 77;
  // The box ends at y = 15, so 16 is outside although x lies over the text.
  EXPECT_EQ(text_->HitTestCharacter(Point3d{20, 16, 0}, &index), S_FALSE);
  EXPECT_EQ(index, 77u);
  // Turned a quarter: the box now rises from (10, 10) to the left of x = 10.
  ASSERT_EQ(text_->SetAngle(std::numbers::pi / 2), S_OK);
  // This point was inside the level box. The turned one covers x from 5 to 10 and y from 10 to 40.
  EXPECT_EQ(text_->HitTestCharacter(Point3d{20, 12, 0}, &index), S_FALSE);
  // Along the turned text the point is 16.2 - 10 = 6.2 from the start, nearest the boundary at 6,
  // which is index 2.
  EXPECT_EQ(text_->HitTestCharacter(Point3d{8, 16.2, 0}, &index), S_OK);
  EXPECT_EQ(index, 2u);
  // Centred, the six characters (18 of 30) start 6 along.
  ASSERT_EQ(text_->SetAngle(0), S_OK);
  ASSERT_EQ(text_->SetJustification(1), S_OK);
  // x = 16 is 6 along, where the centred text starts, so the index is 0. Text starting at the left
  // edge would give 2.
  EXPECT_EQ(text_->HitTestCharacter(Point3d{16, 12, 0}, &index), S_OK);
  EXPECT_EQ(index, 0u);
}

TEST_F(TextEditingTest, CopyAndCutWriteBothFormatsAndPasteTakesOneLine) {
  Type("abcdef");
  EXPECT_EQ(text_->Copy(), S_FALSE);  // nothing selected
  // An empty selection must leave the clipboard alone. This holds because SetUp emptied it.
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  text_->SetSelection(1, 4, 0);
  ASSERT_EQ(text_->Copy(), S_OK);
  EXPECT_EQ(ClipboardUnits(), u"bcd");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "bcd");
  GlobalUnlock(GetClipboardData(CF_TEXT));
  CloseClipboard();
  // Copying kept the selection, so the cut takes the same three characters and leaves the caret at
  // 1, where the paste below goes in.
  ASSERT_EQ(text_->Cut(), S_OK);
  EXPECT_EQ(text_->text(), "aef");
  // The line break is left out and the text on both sides of it kept. The last character is two
  // bytes in UTF-8 but one UTF-16 unit, so pasting has to convert between them.
  platform::PutClipboardText("x\r\ny\xC3\xA9");
  ASSERT_EQ(text_->Paste(), S_OK);
  // The literal is split because a hex escape reads on through every hex digit, and "ef" would
  // become part of it.
  EXPECT_EQ(text_->text(), "axy\xC3\xA9" "ef");
  platform::ResetClipboard();
  EXPECT_EQ(text_->Paste(), S_FALSE);
  EXPECT_EQ(text_->text(), "axy\xC3\xA9" "ef");
}

TEST_F(TextEditingTest, ReportsChangesSinceTheEditBeganAndEmptiness) {
  int changed = 7, empty = 7;
  auto* view = new NoMembers;
  EXPECT_EQ(text_->BeginEdit(nullptr), E_POINTER);
  ASSERT_EQ(text_->BeginEdit(view), S_OK);
  // The test gives up its reference while the edit is still open, so from here the view lives only
  // by what the text holds.
  view->Release();
  // Both outputs start at 7, which is neither answer, so each call must have written its own.
  ASSERT_EQ(text_->IsChanged(&changed), S_OK);
  ASSERT_EQ(text_->IsEmpty(&empty), S_OK);
  EXPECT_EQ(std::make_pair(changed, empty), std::make_pair(0, 1));
  text_->KeyDown(VK_LEFT, 0);  // a caret move is no change
  text_->IsChanged(&changed);
  EXPECT_EQ(changed, 0);
  Type("a");
  text_->IsChanged(&changed);
  text_->IsEmpty(&empty);
  EXPECT_EQ(std::make_pair(changed, empty), std::make_pair(1, 0));
  EXPECT_TRUE(text_->editing());
  text_->EndEdit();
  EXPECT_FALSE(text_->editing());
}

TEST_F(TextEditingTest, AClickPlacedBoxTakesTheDefaultHeightAndGrowsWithItsText) {
  auto placed = TextBoxElement::Create();
  // Corners this close together count as a click, not a drag. The height becomes the default
  // instead of 0.01, and the width is left to follow the text.
  ASSERT_TRUE(placed->SetCorners(Point2d{20, 20}, Point2d{20.01, 20.01}));
  EXPECT_EQ(placed->height(), TextBoxElement::kDefaultHeight);
  for (char c : std::string("Hello")) placed->Char(static_cast<WCHAR>(c), 0);
  // A character cell is 0.6 of the height wide, which is also how the fixture's 5 high box gets
  // cells of 3. Five characters at height 3.5 make 10.5.
  EXPECT_DOUBLE_EQ(placed->width(), 5 * 0.6 * 3.5);
  // The growth is to the right only, so the lower-left corner stays where the click was.
  EXPECT_EQ((std::vector<double>{placed->origin().x, placed->origin().y}), (std::vector<double>{20, 20}));
  // A dragged box keeps its width whatever is typed.
  Type("a rather long line of text for thirty");
  // The 37 characters would need 37 * 3 = 111, far more than the 30 the box was given.
  EXPECT_EQ(text_->width(), 30.0);
}

}  // namespace
