// The chamfer command driven as a user does: keyed setbacks that place it at
// once, a keyed angle and setback placed by a click, the values refused or
// made to give way, and the elements it cannot pick.
#include "tests/placement/placement_script_fixture.h"

#include <cmath>
#include <numbers>

namespace {

using ChamferCommandTest = PlacementScriptTest;

constexpr const char* kLegs =
    "view 400 300 0.05 -2 -2\n"
    "run Line_Command\nmove -1 0\nclick -1 0\nmove 10 0\nclick 10 0\nrclick 10 0\n"
    "run Line_Command\nmove 0 -1\nclick 0 -1\nmove 0 10\nclick 0 10\nrclick 0 10\n";

void ExpectChamfer(const nlohmann::json& chamfer, Point2d start, Point2d end) {
  EXPECT_NEAR(chamfer["start"][0].get<double>(), start.x, 1e-9);
  EXPECT_NEAR(chamfer["start"][1].get<double>(), start.y, 1e-9);
  EXPECT_NEAR(chamfer["end"][0].get<double>(), end.x, 1e-9);
  EXPECT_NEAR(chamfer["end"][1].get<double>(), end.y, 1e-9);
}

TEST_F(ChamferCommandTest, KeyedSetbacksPlaceTheChamferAtTheSecondPick) {
  ASSERT_EQ(Run(std::string(kLegs) + "run Chamfer_Command\nkeyin 1300 2\nkeyin 1312 3\n"
                                     "move 5 0\nclick 5 0\nmove 0 5\nclick 0 5\n"),
            "");
  const std::vector<nlohmann::json> chamfers = Elements("chamfer");
  ASSERT_EQ(chamfers.size(), 1u);
  ExpectChamfer(chamfers[0], {2, 0}, {0, 3});
}

TEST_F(ChamferCommandTest, AKeyedAngleAndSetbackPlacedByAClick) {
  ASSERT_EQ(Run(std::string(kLegs) + "run Chamfer_Command\nkeyin 1292 30\nkeyin 1300 4\n"
                                     "move 5 0\nclick 5 0\nmove 0 5\nclick 0 5\nmove 3 3\nclick 3 3\n"),
            "");
  const std::vector<nlohmann::json> chamfers = Elements("chamfer");
  ASSERT_EQ(chamfers.size(), 1u);
  ExpectChamfer(chamfers[0], {4, 0}, {0, 4 * std::tan(std::numbers::pi / 6)});
}

TEST_F(ChamferCommandTest, AStrokeAcrossTwoLinesSetsBothSetbacksFromItsCrossings) {
  ASSERT_EQ(Run(std::string(kLegs) + "run Chamfer_Command\nstroke 5 -1 2 2 -1 5\n"), "");
  const std::vector<nlohmann::json> chamfers = Elements("chamfer");
  ASSERT_EQ(chamfers.size(), 1u);
  ExpectChamfer(chamfers[0], {4, 0}, {0, 4});
}

// A right angle beeps and keeps the angle field; a negative setback counts
// by its size; B keyed while A and C are entered takes C's place.
TEST_F(ChamferCommandTest, RefusedAndYieldingValues) {
  ASSERT_EQ(Run(std::string(kLegs) + "run Chamfer_Command\nkeyin 1292 90\n"), "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 1u);
  ASSERT_EQ(Run("keyin 1292 30\nkeyin 1312 3\nkeyin 1300 -4\n"), "");
  EXPECT_EQ(FieldText(1300), "4.00 mm");
  ASSERT_EQ(Run("move 5 0\nclick 5 0\nmove 0 5\nclick 0 5\nmove 3 3\nclick 3 3\n"), "");
  const std::vector<nlohmann::json> chamfers = Elements("chamfer");
  ASSERT_EQ(chamfers.size(), 1u);
  ExpectChamfer(chamfers[0], {4, 0}, {0, 4 * std::tan(std::numbers::pi / 6)});
}

// Two values fix a chamfer: the third one keyed frees another, the second
// setback unless the second setback is the one keyed, then the first.
TEST_F(ChamferCommandTest, TheThirdKeyedValueFreesAnother) {
  const double tan30 = std::tan(std::numbers::pi / 6);
  struct Case {
    const char* keyed;
    Point2d start;
    Point2d end;
  };
  const Case cases[] = {
      {"keyin 1300 2\nkeyin 1312 3\nkeyin 1292 30\n", {2, 0}, {0, 2 * tan30}},
      {"keyin 1292 30\nkeyin 1312 3\nkeyin 1300 4\n", {4, 0}, {0, 4 * tan30}},
      {"keyin 1292 30\nkeyin 1300 4\nkeyin 1312 3\n", {3 / tan30, 0}, {0, 3}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.keyed);
    TearDown();
    SetUp();
    ASSERT_EQ(Run(std::string(kLegs) + "run Chamfer_Command\n" + each.keyed +
                  "move 5 0\nclick 5 0\nmove 0 5\nclick 0 5\nmove 3 3\nclick 3 3\n"),
              "");
    const std::vector<nlohmann::json> chamfers = Elements("chamfer");
    ASSERT_EQ(chamfers.size(), 1u);
    ExpectChamfer(chamfers[0], each.start, each.end);
  }
}

// Keyed values become dimensions only with the option on, connections at
// end points remembered and the values keyed rather than stroked: a point at
// the corner for the setbacks, points at the ends too for a keyed angle.
TEST_F(ChamferCommandTest, KeyedValuesBecomeDimensionsOnlyWhenAsked) {
  constexpr const char* kPicks = "move 5 0\nclick 5 0\nmove 0 5\nclick 0 5\n";
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> measures;
    std::size_t points;
  };
  const std::string on = "pref 1 Options-General AutoDimenKeyinValues true\n";
  const Case cases[] = {
      {"keyed setbacks", on + "run Chamfer_Command\nkeyin 1300 2\nkeyin 1312 3\n" + kPicks, {"distance", "distance"}, 1},
      {"keyed angle and setback", on + "run Chamfer_Command\nkeyin 1292 30\nkeyin 1300 4\n" + kPicks + "click 3 3\n",
       {"three-element-angle", "distance"}, 3},
      {"option off", "pref 1 Options-General AutoDimenKeyinValues false\nrun Chamfer_Command\nkeyin 1300 2\n"
                     "keyin 1312 3\n" + std::string(kPicks), {}, 0},
      {"end point connections not remembered",
       on + "pref 0 Kestrova EndPoint \"0,1,0,EndPoint\"\nrun Chamfer_Command\nkeyin 1300 2\nkeyin 1312 3\n" + kPicks,
       {}, 0},
      {"setbacks from a stroke", on + "run Chamfer_Command\nstroke 5 -1 2 2 -1 5\n", {}, 0},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    TearDown();
    SetUp();
    ASSERT_EQ(Run(std::string(kLegs) + each.script), "");
    ASSERT_EQ(Elements("chamfer").size(), 1u);
    std::vector<std::string> measures;
    for (const nlohmann::json& dimension : Elements("dimension")) measures.push_back(dimension["measures"]);
    EXPECT_EQ(measures, each.measures);
    EXPECT_EQ(Elements("point").size(), each.points);
  }
}

TEST_F(ChamferCommandTest, AnArcIsNoLegAndRightButtonLeavesNoPreview) {
  ASSERT_EQ(Run(std::string(kLegs) +
                "run {57C51391-A060-41BA-8C84-D5C397DE26E8}\nmove 5 5\nclick 5 5\nmove 8 5\nclick 8 5\n"
                "move 5 8\nclick 5 8\nkey ESC\n" +
                "run Chamfer_Command\nmove 5 0\nclick 5 0\nmove 7.12132 7.12132\nclick 7.12132 7.12132\n"
                "move 0 5\nclick 0 5\nmove 3 3\nrclick 3 3\n"),
            "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 1u);
  EXPECT_TRUE(Elements("chamfer").empty());
  const std::vector<nlohmann::json> lines = Elements("line");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NEAR(lines[0]["start"][0].get<double>(), -1.0, 1e-9);
}

}  // namespace
