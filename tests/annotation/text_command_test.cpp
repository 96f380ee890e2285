// The text command as the user drives it: the boxes a click, a drag or typed
// sizes give, what ends a text and what drops it, the selection a drag makes,
// and what deactivation leaves behind.
#include <gtest/gtest.h>

#include "annotation/text_target.h"
#include "host/elements/text_box_element.h"
#include "host/zassoc/steps.h"
#include "platform/mfc/module_state.h"
#include "platform/win32/double_byte_page.h"
#include "platform/win32/window.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

// 0.1 mm a pixel: a 3 mm cell is 30 pixels, clear of pixel rounding.
constexpr const char* kTextView = "view 800 600 0.1 0 0\nrun Text_Command\n";

class TextCommandTest : public PlacementScriptTest {
 protected:
  std::vector<double> Box(const nlohmann::json& text) {
    return {text["origin"][0], text["origin"][1], text["width"], text["height"], text["angle"]};
  }
};

TEST_F(TextCommandTest, BoxesFromClicksDragsAndTypedSizes) {
  struct Case {
    const char* why;
    const char* input;
    std::vector<double> box;  // origin x, y, width, height, angle
  };
  const Case cases[] = {
      {"a click: the least box, which takes the default height and grows", "move 20 20\nclick 20 20\ntype Hi\n",
       {20, 20, 2 * 0.6 * 3.5, 3.5, 0}},
      {"a drag up and to the right", "drag 10 10 40 20\ntype x\n", {10, 10, 30, 10, 0}},
      {"a drag down and to the left spans the same box", "drag 40 20 10 10\ntype x\n", {10, 10, 30, 10, 0}},
      {"a drag too narrow gets the least width", "drag 10 10 10 20\ntype x\n", {10, 10, 0.01, 10, 0}},
      {"a typed height is made positive", "press 1202\nkeyin 1384 -3\nkeyin 1390 12\nmove 5 5\nclick 5 5\ntype x\n",
       {5, 5, 12, 3, 0}},
      {"typed sizes and angle follow the pointer and land at the press",
       "press 1202\nkeyin 1384 5\nkeyin 1390 30\nkeyin 1396 -0.25 rad\nmove 50 50\nmove 30 30\nclick 30 30\ntype x\n",
       {30, 30, 30, 5, -0.25}},
  };
  for (const Case& each : cases) {
    const std::size_t before = ElementCount();
    ASSERT_EQ(Run(std::string(kTextView) + each.input + "rclick 70 50\nkey ESC\n"), "") << each.why;
    const auto texts = Elements("text-box");
    ASSERT_EQ(texts.size(), before + 1) << each.why;
    const std::vector<double> box = Box(texts.back());
    for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(box[i], each.box[i], 1e-9) << each.why << " " << i;
  }
}

TEST_F(TextCommandTest, WhatEndsATextKeepsOrDropsIt) {
  struct Case {
    const char* why;
    const char* input;
    std::size_t kept;
  };
  const Case cases[] = {
      {"an empty click-placed text goes at the next click", "move 20 20\nclick 20 20\nclick 60 50\nkey ESC\n", 0},
      {"an empty dragged text stays at the next click", "drag 10 10 40 20\nclick 60 50\nkey ESC\n", 1},
      {"an empty text goes at the right button", "drag 10 10 40 20\nrclick 60 50\n", 0},
      {"a typed text stays at the right button", "move 20 20\nclick 20 20\ntype a\nrclick 60 50\n", 1},
      {"a text still typed into goes with the command", "drag 10 10 40 20\ntype abc\nkey ESC\n", 0},
      {"characters before a text exists change nothing", "type abc\nkey ESC\n", 0},
  };
  for (const Case& each : cases) {
    const std::size_t before = ElementCount();
    ASSERT_EQ(Run(std::string(kTextView) + each.input), "") << each.why;
    EXPECT_EQ(ElementCount() - before, each.kept) << each.why;
  }
}

TEST_F(TextCommandTest, ADragLeavingTheTextKeepsTheLastEndInsideIt) {
  // Cells 3 wide from x = 10: the press after "a"; the drag ends outside.
  ASSERT_EQ(Run(std::string(kTextView) + "drag 10 10 40 15\ntype abcdef\ndrag 13 12 31 12 1\n"), "");
  ASSERT_EQ(Run("drag 13 12 60 12 2\ncommand 57634\n"), "");
  EXPECT_EQ(trace_.TextsOf("clipboard"), std::vector<std::string>{"bcdef"});
}

TEST_F(TextCommandTest, DeactivationClosesTheStepAndPutsTheResourceHandleBack) {
  const HINSTANCE before = AfxGetResourceHandle();
  ASSERT_EQ(Run(std::string(kTextView) + "drag 10 10 40 20\ntype abc\nkey ESC\n"), "");
  EXPECT_EQ(AfxGetResourceHandle(), before);
  // No step of the command is left open: this one is the outermost.
  EXPECT_EQ(BeginAssocStep(), 1);
  EXPECT_EQ(EndAssocStep(), 0);
}

TEST_F(TextCommandTest, ADoubleBytePairIsJoinedAndALoneLeadByteDropped) {
  platform::SetDoubleByteTable({{{0x82, 0xA0}, u'\u3042'}});
  HWND window = application_->view().window();
  PostMessage(window, WM_CHAR, 0xA0, 0);
  EXPECT_EQ(ReadTypedCharacter(window, 0x82), u'\u3042');
  EXPECT_EQ(ReadTypedCharacter(window, 0x82), 0);  // nothing queued: dropped
  EXPECT_EQ(ReadTypedCharacter(window, 'a'), u'a');
  EXPECT_EQ(ReadTypedCharacter(window, 0xE9), u'\u00E9');  // under UTF-8 a code is its character
  platform::SetDoubleByteTable({});
}

}  // namespace

namespace {

// The check a button of a shown bar has.
LRESULT CheckOf(int id) {
  for (ZDialogBar* bar : MainFrameBars()) {
    for (ZSectionDlg* section : bar->Sections()) {
      if (HWND button = section->GetDlgItem(id); button != nullptr) return SendMessage(button, BM_GETCHECK, 0, 0);
    }
  }
  return -1;
}

TEST_F(TextCommandTest, RadioChoicesMadeWhileEditingLastOnlyForThatText) {
  ASSERT_EQ(Run(std::string(kTextView) + "press 1202\npress 20260\n"), "");
  EXPECT_EQ((std::vector<LRESULT>{CheckOf(20259), CheckOf(20260)}), (std::vector<LRESULT>{0, 1}));
  // Typing into a text, the other choice is shown; the next text is back to the stored one.
  ASSERT_EQ(Run("move 20 20\nclick 20 20\ntype a\npress 20259\n"), "");
  EXPECT_EQ((std::vector<LRESULT>{CheckOf(20259), CheckOf(20260)}), (std::vector<LRESULT>{1, 0}));
  ASSERT_EQ(Run("rclick 60 50\n"), "");
  EXPECT_EQ((std::vector<LRESULT>{CheckOf(20259), CheckOf(20260)}), (std::vector<LRESULT>{0, 1}));
}

}  // namespace

namespace {

TEST_F(TextCommandTest, AStyleTogglePressedBeforeATextIsOnlyRemembered) {
  ASSERT_EQ(Run(std::string(kTextView) + "press 1168\nmove 20 20\nclick 20 20\ntype a\n"), "");
  ASSERT_EQ(Run("press 1183\nrclick 60 50\n"), "");
  const auto texts = Elements("text-box");
  ASSERT_EQ(texts.size(), 1u);
  // Bold was pressed with no text: not applied; italic pressed while typing: applied.
  EXPECT_EQ(texts[0]["styleFlags"], host::kTextItalic);
  EXPECT_EQ(CheckOf(1168), BST_CHECKED);  // shown again at the restart
}

}  // namespace
