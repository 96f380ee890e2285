// The fillet command driven as a user does: pairs it refuses, a keyed
// radius refused or let go, a preview that would leave its leg, the right
// button that gives the legs back, and a selection of two.
#include "tests/placement/placement_script_fixture.h"

#include <cmath>

#include "transform/geometry/corner_pick_points.h"
#include "host/curves2d/line2d.h"
#include "host/elements/fillet_interfaces.h"

namespace {

using FilletCommandTest = PlacementScriptTest;

// Legs A (-1, 0)-(10, 0) and B (0, -1)-(0, 10) in a view of a twentieth of a unit a pixel.
constexpr const char* kLegs =
    "view 400 300 0.05 -2 -2\n"
    "run Line_Command\nmove -1 0\nclick -1 0\nmove 10 0\nclick 10 0\nrclick 10 0\n"
    "run Line_Command\nmove 0 -1\nclick 0 -1\nmove 0 10\nclick 0 10\nrclick 0 10\n";
// To be run after the legs are drawn: it picks A at (5, 0) and then B at (0, 5), and leaves the
// radius to the pointer.
constexpr const char* kPickBoth = "run Fillet_Command\nmove 5 0\nclick 5 0\nmove 0 5\nclick 0 5\n";

// Axis 0 is x and axis 1 is y.
double Coordinate(const nlohmann::json& geometry, const char* point, int axis) {
  return geometry[point][axis].get<double>();
}

// The second click hits the first line again and the third a line parallel to it; each beeps and
// picks nothing. The last click, on empty sheet, therefore still has only one leg and places no
// fillet.
TEST_F(FilletCommandTest, ParallelLinesAndTheSameElementTwiceArePickedNot) {
  ASSERT_EQ(Run("view 400 300 0.05 -2 -2\n"
                "run Line_Command\nmove -1 0\nclick -1 0\nmove 10 0\nclick 10 0\nrclick 10 0\n"
                "run Line_Command\nmove -1 3\nclick -1 3\nmove 10 3\nclick 10 3\nrclick 10 3\n"
                "run Fillet_Command\nmove 5 0\nclick 5 0\nmove 6 0\nclick 6 0\nmove 5 3\nclick 5 3\n"
                "move 2 1\nclick 2 1\n"),
            "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 2u);
  EXPECT_TRUE(Elements("fillet").empty());
}

// Both arcs are quarter circles about the origin, of radius 3 and 5. They are picked at 45
// degrees, where each coordinate is the radius times 0.7071: 2.121320 and 3.535534. The first pick
// is accepted and the second beeps.
TEST_F(FilletCommandTest, ConcentricArcsArePickedNot) {
  ASSERT_EQ(Run("view 400 300 0.05 -2 -2\n"
                "run {57C51391-A060-41BA-8C84-D5C397DE26E8}\nmove 0 0\nclick 0 0\nmove 3 0\nclick 3 0\nmove 0 3\nclick 0 3\nkey ESC\n"
                "run {57C51391-A060-41BA-8C84-D5C397DE26E8}\nmove 0 0\nclick 0 0\nmove 5 0\nclick 5 0\nmove 0 5\nclick 0 5\nkey ESC\n"
                "run Fillet_Command\nmove 2.121320 2.121320\nclick 2.121320 2.121320\n"
                "move 3.535534 3.535534\nclick 3.535534 3.535534\n"),
            "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 1u);
}

TEST_F(FilletCommandTest, ARadiusOfZeroBeepsAndALetGoRadiusFollowsThePointer) {
  ASSERT_EQ(Run(std::string(kLegs) + "run Fillet_Command\nkeyin 1331 3\nkeyin 1331 0\n"), "");
  EXPECT_EQ(trace_.TextsOf("beep").size(), 1u);
  // The refused zero leaves the earlier radius of 3 in the field.
  EXPECT_EQ(FieldText(1331), "3.00 mm");
  ASSERT_EQ(Run("withdraw 1331\nmove 5 0\nclick 5 0\nmove 0 5\nclick 0 5\nmove 2 1\nclick 2 1\n"), "");
  const std::vector<nlohmann::json> fillets = Elements("fillet");
  ASSERT_EQ(fillets.size(), 1u);
  // A fillet of radius r in this corner has its centre at (r, r). Passing through (2, 1) gives r *
  // r - 6r + 5 = 0, so r is 1 or 5, and only with 5 does the point lie on the side of the circle
  // that faces the corner.
  EXPECT_NEAR(fillets[0]["radius"].get<double>(), 5.0, 1e-9);
}

// Past (9.9, 9.9) the fillet through the pointer would touch A beyond its
// end: the preview of (2, 1) stays.
TEST_F(FilletCommandTest, APreviewThatWouldLeaveItsLegKeepsTheLastValidOne) {
  // Through (9.9, 9.9) the radius would be about 33.8, and the fillet would touch A at x = 33.8
  // while A ends at 10.
  ASSERT_EQ(Run(std::string(kLegs) + kPickBoth + "move 2 1\nmove 9.9 9.9\n"), "");
  // The preview is already an element of the document before any click, so one fillet here does
  // not mean it was placed.
  const std::vector<nlohmann::json> previews = Elements("fillet");
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_NEAR(previews[0]["radius"].get<double>(), 5.0, 1e-9);
  // The click places the preview that is showing, although the pointer is somewhere else.
  ASSERT_EQ(Run("click 9.9 9.9\n"), "");
  const std::vector<nlohmann::json> fillets = Elements("fillet");
  ASSERT_EQ(fillets.size(), 1u);
  EXPECT_NEAR(fillets[0]["radius"].get<double>(), 5.0, 1e-9);
}

// The preview cuts the legs; given up, it leaves them as they were.
TEST_F(FilletCommandTest, TheRightButtonAndEscGiveTheLegsBack) {
  for (const char* leave : {"rclick 2 1\n", "key ESC\n"}) {
    ASSERT_EQ(Run(std::string(kLegs) + kPickBoth + "move 2 1\n" + leave), "") << leave;
    EXPECT_TRUE(Elements("fillet").empty()) << leave;
    const std::vector<nlohmann::json> lines = Elements("line");
    ASSERT_EQ(lines.size(), 2u) << leave;
    // The starts at -1 lie beyond the corner, on the side the fillet cuts away, so they show
    // whether the legs were restored.
    EXPECT_NEAR(Coordinate(lines[0], "start", 0), -1.0, 1e-9) << leave;
    EXPECT_NEAR(Coordinate(lines[1], "start", 1), -1.0, 1e-9) << leave;
    // Each way of leaving gets a fresh application; otherwise the second round would draw its legs
    // beside the first round's.
    TearDown();
    SetUp();
  }
}

// The selected elements 1 and 2 stand in for the two leg clicks, so the single click already
// places the fillet.
TEST_F(FilletCommandTest, ASelectionOfTwoIsPickedAndTheClickPlacesTheFillet) {
  ASSERT_EQ(Run(std::string(kLegs) + "select 1 2\nrun Fillet_Command\nmove 2 1\nclick 2 1\n"), "");
  const std::vector<nlohmann::json> fillets = Elements("fillet");
  ASSERT_EQ(fillets.size(), 1u);
  EXPECT_NEAR(fillets[0]["radius"].get<double>(), 5.0, 1e-9);
}

// Once committed the fillet is the document's: the command, still running,
// holds no reference to it.
TEST_F(FilletCommandTest, ACommittedFilletIsLeftToTheDocument) {
  // With the radius keyed in, the second pick commits the fillet at once and no placing click is
  // needed.
  ASSERT_EQ(Run(std::string(kLegs) + "run Fillet_Command\nkeyin 1331 2\nmove 5 0\nclick 5 0\nmove 0 5\nclick 0 5\n"), "");
  // Release returns the count left after undoing the AddRef, which is the number of references
  // held at that moment. The pointer queried in the condition is gone by then and is not counted.
  const auto count = [this]() -> ULONG {
    for (const host::ComPtr<IUnknown>& element : application_->document().filed()) {
      if (host::QueryPtr<IZFillet2d>(element.Get())) {
        element->AddRef();
        return element->Release();
      }
    }
    return 0;
  };
  ASSERT_EQ(Elements("fillet").size(), 1u);
  const auto running = count();
  // The count is 0 when no fillet was found, and two zeros would make the comparison below pass
  // for nothing.
  ASSERT_GT(running, 0u);
  ASSERT_EQ(Run("key ESC\n"), "");
  // Had the running command kept a reference, ending it would lower the count.
  EXPECT_EQ(count(), running);
}

// The first two lines cross at (10, 10), so both points are there. The third starts at (12, 12), 2
// above the first: each point then stays on its own segment, at (12, 10) and (12, 12), though the
// lines extended would cross at (12, 10).
TEST(CornerPickPoints, AtTheCrossingOrWhereTheCurvesComeNearest) {
  Line2d across{};
  Line2d up{};
  Line2d apart{};
  CreateLine2dFromPoints(&across, {9, 10}, {20, 10});
  CreateLine2dFromPoints(&up, {10, 9}, {10, 20});
  CreateLine2dFromPoints(&apart, {12, 12}, {12, 20});
  const TypedCurve2d a{&across, kCurveKindLine};
  Point2d onFirst{};
  Point2d onSecond{};
  const TypedCurve2d b{&up, kCurveKindLine};
  CornerPickPoints(a, b, &onFirst, &onSecond);
  EXPECT_NEAR(onFirst.x, 10.0, 1e-9);
  EXPECT_NEAR(onSecond.y, 10.0, 1e-9);
  const TypedCurve2d c{&apart, kCurveKindLine};
  CornerPickPoints(a, c, &onFirst, &onSecond);
  EXPECT_NEAR(onFirst.x, 12.0, 1e-9);
  EXPECT_NEAR(onFirst.y, 10.0, 1e-9);
  EXPECT_NEAR(onSecond.x, 12.0, 1e-9);
  EXPECT_NEAR(onSecond.y, 12.0, 1e-9);
}

}  // namespace
