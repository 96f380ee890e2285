// The trim family as the user drives it: a click trim leaves no selection,
// a stroke that fails part-way still trims the rest and says so, an
// extension sees elements made after the command started, and a corner
// stroke needs exactly two elements crossed once.
#include <algorithm>

#include "host/basekit/failure_injection.h"
#include "host/curves2d/line2d.h"
#include "host/elements/line_element.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

class TrimFamilyCommandsTest : public PlacementScriptTest {
 protected:
  void TearDown() override {
    host::ClearInjectedFailures();
    PlacementScriptTest::TearDown();
  }
  void AddLine(Point2d start, Point2d end) {
    auto line = host::LineElement::Create();
    Line2d record{};
    CreateLine2dFromPoints(&record, start, end);
    ASSERT_EQ(line->SetCurve(&record), S_OK);
    ASSERT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
  }
  // The lines' end points, as saved: [start x, start y, end x, end y].
  std::vector<std::vector<double>> Lines() {
    std::vector<std::vector<double>> lines;
    for (const nlohmann::json& line : Elements("line")) {
      lines.push_back({line["start"][0], line["start"][1], line["end"][0], line["end"][1]});
    }
    return lines;
  }
  std::size_t Beeps() { return trace_.TextsOf("beep").size(); }
  void AddCornerLines() {
    AddLine({0, 50}, {40, 50});
    AddLine({50, 70}, {50, 150});
    AddLine({70, 50}, {70, 150});
  }
};

TEST_F(TrimFamilyCommandsTest, AClickTrimLeavesNothingSelected) {
  AddLine({0, 10}, {100, 10});
  AddLine({40, 0}, {40, 50});
  AddLine({60, 0}, {60, 50});
  ASSERT_EQ(Run(std::string(kView) + "run Trim_Command\nmove 50 10\nclick 50 10\n"), "");
  EXPECT_EQ(Lines().size(), 4u);
  LONG count = -1;
  application_->view().selectSet().GetCount(&count);
  EXPECT_EQ(count, 0) << "the host selects the remainders; the command lets them go";
}

TEST_F(TrimFamilyCommandsTest, AStrokeThatFailsPartWayTrimsTheRestAndBeeps) {
  AddLine({0, 10}, {100, 10});
  AddLine({0, 30}, {100, 30});
  AddLine({40, 0}, {40, 50});
  AddLine({60, 0}, {60, 50});
  // The stroke runs down: the upper line is the first it crosses, and fails.
  host::FailCall("IZTrimCurve2d::TrimPiece", E_FAIL, 1);
  ASSERT_EQ(Run(std::string(kView) + "run Trim_Command\nstroke 50 45 51 20 50 2\n"), "");
  const std::vector<std::vector<double>> lines = Lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::vector<double>{0, 30, 100, 30}), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::vector<double>{0, 10, 40, 10}), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), std::vector<double>{60, 10, 100, 10}), lines.end());
  EXPECT_EQ(Beeps(), 1u);
}

TEST_F(TrimFamilyCommandsTest, AnExtensionSeesElementsMadeAfterTheCommandStarted) {
  AddLine({0, 0}, {50, 0});
  AddLine({70, -10}, {70, 10});
  AddLine({0, 20}, {50, 20});
  ASSERT_EQ(Run(std::string(kView) + "run Extend_to_Next_Command\n"), "");
  // Made while the command runs, as another client of the document would.
  AddLine({90, -50}, {90, 50});
  ASSERT_EQ(Run("move 45 0\nclick 45 0\nmove 45 20\nclick 45 20\n"), "");
  const std::vector<std::vector<double>> lines = Lines();
  EXPECT_EQ(lines[0], (std::vector<double>{0, 0, 70, 0}));
  EXPECT_EQ(lines[2], (std::vector<double>{0, 20, 90, 20}));
  EXPECT_EQ(Beeps(), 0u);
}

// A stroke across the first two of three lines, or across all three.
TEST_F(TrimFamilyCommandsTest, ACornerStrokeAcrossTwoLinesMakesTheirCorner) {
  AddCornerLines();
  ASSERT_EQ(Run(std::string(kView) + "run Corner_Trim_Command\nstroke 30 40 33 60 60 90\n"), "");
  const std::vector<std::vector<double>> lines = Lines();
  EXPECT_EQ(lines[0], (std::vector<double>{0, 50, 50, 50}));
  EXPECT_EQ(lines[1], (std::vector<double>{50, 50, 50, 150}));
  EXPECT_EQ(Beeps(), 0u);
}

TEST_F(TrimFamilyCommandsTest, ACornerStrokeAcrossThreeLinesChangesNothing) {
  AddCornerLines();
  ASSERT_EQ(Run(std::string(kView) + "run Corner_Trim_Command\nstroke 30 40 45 70 80 90\n"), "");
  const std::vector<std::vector<double>> lines = Lines();
  EXPECT_EQ(lines[0], (std::vector<double>{0, 50, 40, 50}));
  EXPECT_EQ(lines[1], (std::vector<double>{50, 70, 50, 150}));
  EXPECT_EQ(Beeps(), 1u);
}

}  // namespace
