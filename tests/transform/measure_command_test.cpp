// The distance measurement as the user drives it: the values "c" copies
// after each click, the focus TAB moves, and the right button that ends it.
#include <algorithm>

#include "platform/win32/clipboard.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

constexpr const char* kMeasure = "view 800 600 0.05 -10 -10\nrun MeasureDist_Command\n";

class MeasureCommandTest : public PlacementScriptTest {
 protected:
  void TearDown() override {
    platform::ResetClipboard();
    PlacementScriptTest::TearDown();
  }
  std::vector<std::string> Copied() const { return trace_.TextsOf("clipboard"); }
};

TEST_F(MeasureCommandTest, CopiesTheFocusedValue) {
  struct Case {
    const char* what;
    const char* script;
    std::vector<std::string> copied;
  };
  const Case cases[] = {
      {"the distance, then the total",
       "move 0 0\nclick 0 0\nmove 3 4\nclick 3 4\nkey C\nmove 3 0\nclick 3 0\nkey TAB\nkey C\n",
       {"5.00 mm", "9.00 mm"}},
      {"TAB and back to the distance",
       "move 0 0\nclick 0 0\nmove 3 4\nclick 3 4\nmove 3 0\nclick 3 0\nkey TAB\nkey TAB\nkey C\n",
       {"4.00 mm"}},
      {"TAB with only the distance shown keeps it",
       "move 0 0\nclick 0 0\nmove 3 4\nclick 3 4\nkey TAB\nkey C\n",
       {"5.00 mm"}},
      {"a click on the anchor adds no segment", "move 0 0\nclick 0 0\nclick 0 0\nkey C\n", {}},
  };
  for (const Case& c : cases) {
    trace_.Clear();
    ASSERT_EQ(Run(std::string(kMeasure) + c.script + "rclick 0 0\n"), "") << c.what;
    EXPECT_EQ(Copied(), c.copied) << c.what;
  }
}

TEST_F(MeasureCommandTest, RestingOnALineEndShowsTheDeltasAndTabReachesThem) {
  ASSERT_EQ(Run("view 800 600 0.05 -10 -10\nrun Line_Command\nmove 6 8\nclick 6 8\nmove 20 8\nclick 20 8\n"
                "rclick 20 8\nkey ESCAPE\n"),
            "");
  trace_.Clear();
  ASSERT_EQ(Run(std::string(kMeasure) + "move 0 0\nclick 0 0\nmove 6.02 8.02\nkey TAB\nkey C\nkey TAB\nkey C\n"), "");
  EXPECT_EQ(Copied(), (std::vector<std::string>{"6.00 mm", "8.00 mm"}));
}

TEST_F(MeasureCommandTest, NothingIsCopiedWhileAnotherWindowHasTheClipboardOpen) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_EQ(Run(std::string(kMeasure) + "move 0 0\nclick 0 0\nmove 3 4\nclick 3 4\nkey C\n"), "");
  EXPECT_TRUE(Copied().empty());
  CloseClipboard();
}

TEST_F(MeasureCommandTest, TheRightButtonEndsTheCommand) {
  ASSERT_EQ(Run(std::string(kMeasure) + "move 0 0\nclick 0 0\nrclick 1 1\n"), "");
  const std::vector<std::string> commands = trace_.TextsOf("command");
  EXPECT_NE(std::find(commands.begin(), commands.end(), "stop MeasureDist_Command"), commands.end());
}

}  // namespace
