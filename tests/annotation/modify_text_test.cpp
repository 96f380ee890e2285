// The modify-text command under the select tool: a text opened by a press
// always leaves editing when it is let go, typed sizes follow the text
// command's rule, and the context menu's entries reach the text.
#include <gtest/gtest.h>

#include "host/elements/text_box_element.h"
#include "platform/win32/clipboard.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

using nlohmann::json;

// Every test starts with one text box, id 1, reading "abc" with its origin at (10, 10), and with
// the select tool running.
class ModifyTextTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    PlacementScriptTest::SetUp();
    const json text = {{"id", 1},
                       {"kind", "text-box"},
                       {"owner", 0},
                       {"style", {{"color", 0}, {"dash", 0}, {"name", "Normal"}, {"width", 0.0}}},
                       {"geometry", {{"origin", {10.0, 10.0}}, {"width", 30.0}, {"height", 5.0}, {"text", "abc"}}}};
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(),
                                   {{"format", "sketch-document/1"}, {"elements", {text}}, {"nextId", 2}}, &error))
        << error;
    ASSERT_EQ(Run("view 800 600 0.1 0 0\nrun NWArrow2d_Command\n"), "");
  }
  void TearDown() override {
    // The copy test leaves text on the clipboard, so it is emptied here to keep that text from
    // reaching a later test.
    platform::ResetClipboard();
    PlacementScriptTest::TearDown();
  }
  // Looks the element up afresh at every call, so no pointer is kept across a script run. The cast
  // gives null when element 1 is not a text box.
  const host::TextBoxElement* Text() {
    return dynamic_cast<const host::TextBoxElement*>(
        host::ElementOf(application_->document().FindElement(1)));
  }
};

TEST_F(ModifyTextTest, ATextLetGoLeavesEditingWhetherOrNotItChanged) {
  struct Case {
    const char* why;
    const char* input;
    const char* text;
  };
  // The cases share one document and must stay in this order, since each starts from the text the
  // last one left: "abc", then "aXbc", then "aYXbc". The click at x = 13 puts the caret just after
  // the "a", which is why Y lands before X.
  const Case cases[] = {
      {"unchanged, by a press outside", "move 13 10.2\nclick 13 10.2\nmove 60 50\nclick 60 50\n", "abc"},
      {"changed, by a press outside", "move 13 10.2\nclick 13 10.2\ntype X\nmove 60 50\nclick 60 50\n", "aXbc"},
      {"changed, by the end of the select tool", "move 13 10.2\nclick 13 10.2\ntype Y\nkey ESC\n", "aYXbc"},
  };
  for (const Case& each : cases) {
    ASSERT_EQ(Run(each.input), "") << each.why;
    ASSERT_NE(Text(), nullptr);
    EXPECT_FALSE(Text()->editing()) << each.why;
    EXPECT_EQ(Text()->text(), each.text) << each.why;
    // The last case ends the select tool with ESC, so the tool is started again after each case to
    // give the next one the same start.
    ASSERT_EQ(Run("run NWArrow2d_Command\n"), "");
  }
}

TEST_F(ModifyTextTest, TypedSizesAreMadePositiveAndNoSmallerThanTheLeastSide) {
  // The height typed as -4 loses its sign and becomes 4. The width typed as 0 has no sign to lose
  // and is raised to the least side, 0.01.
  ASSERT_EQ(Run("select 1\npress 1202\nkeyin 1384 -4\nkeyin 1390 0\n"), "");
  EXPECT_DOUBLE_EQ(Text()->height(), 4.0);
  EXPECT_DOUBLE_EQ(Text()->width(), 0.01);
}

TEST_F(ModifyTextTest, TheContextMenuCopiesTheSelection) {
  // The click opens the text and the drag from x = 13 to 19 selects what follows the "a", namely
  // "bc". The popup choice is scripted ahead of the right click because the menu opens during that
  // click.
  ASSERT_EQ(Run("move 13 10.2\nclick 13 10.2\ndrag 13 10.2 19 10.2\npopup 57634\nrclick 19 10.2\n"), "");
  EXPECT_EQ(trace_.TextsOf("clipboard"), std::vector<std::string>{"bc"});
  EXPECT_EQ(trace_.TextsOf("menu"), std::vector<std::string>{"9112/0"});
}

}  // namespace
