// The distance measurement as the user drives it: the values "c" copies
// after each click, the focus TAB moves, and the right button that ends it.
#include <algorithm>

#include "platform/win32/clipboard.h"
#include "platform/win32/gdi.h"
#include "platform/win32/system_colors.h"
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
  // The rows of view pixels in the focused value's background, first and
  // last; {-1, -1} when none shows.
  std::pair<int, int> FocusedRows() {
    HDC dc = GetDC(application_->view().window());
    const COLORREF focus = GetSysColor(COLOR_HIGHLIGHT);
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < 600; ++y) {
      for (int x = 0; x < 800; x += 2) {
        if (GetPixel(dc, x, y) != focus) continue;
        if (rows.first < 0) rows.first = y;
        rows.second = y;
        break;
      }
    }
    ReleaseDC(application_->view().window(), dc);
    return rows;
  }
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

// The panel shows the focused value on the system's highlight: none before
// a segment, the distance after it, the total's row below it after TAB; the
// right button takes the panel away.
TEST_F(MeasureCommandTest, ThePanelShowsTheFocusedValueInItsRowAndGoesWithTheCommand) {
  ASSERT_EQ(Run(std::string(kMeasure) + "move 0 0\nclick 0 0\nmove 3 4\n"), "");
  EXPECT_EQ(FocusedRows().first, -1) << "no value before the first segment";
  ASSERT_EQ(Run("click 3 4\n"), "");
  const std::pair<int, int> distance = FocusedRows();
  ASSERT_GE(distance.first, 0) << "the distance, focused";
  ASSERT_EQ(Run("move 3 0\nclick 3 0\nkey TAB\n"), "");
  const std::pair<int, int> total = FocusedRows();
  ASSERT_GE(total.first, 0);
  EXPECT_EQ(total.second - total.first, distance.second - distance.first) << "rows of one height";
  ASSERT_EQ(Run("key TAB\n"), "");
  const std::pair<int, int> back = FocusedRows();
  EXPECT_GT(total.first, back.second) << "the total's row lies below the distance's";
  ASSERT_EQ(Run("rclick 3 0\n"), "");
  EXPECT_EQ(FocusedRows().first, -1) << "the panel goes with the command";
}

// Resting on a line's end after one click shows three rows, the deltas below
// the distance, which TAB reaches one after the other.
TEST_F(MeasureCommandTest, RestingOnAKeyPointAddsTheDeltaRowsBelowTheDistance) {
  ASSERT_EQ(Run("view 800 600 0.05 -10 -10\nrun Line_Command\nmove 6 8\nclick 6 8\nmove 20 8\nclick 20 8\n"
                "rclick 20 8\nkey ESCAPE\n"),
            "");
  ASSERT_EQ(Run(std::string(kMeasure) + "move 0 0\nclick 0 0\nmove 6.02 8.02\n"), "");
  std::vector<std::pair<int, int>> rows{FocusedRows()};
  for (int tab = 0; tab < 2; ++tab) {
    ASSERT_EQ(Run("key TAB\n"), "");
    rows.push_back(FocusedRows());
  }
  for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_GE(rows[i].first, 0) << "row " << i;
  EXPECT_GT(rows[1].first, rows[0].second) << "the horizontal part below the distance";
  EXPECT_GT(rows[2].first, rows[1].second) << "the vertical part below that";
}

}  // namespace
