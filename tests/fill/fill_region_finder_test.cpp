// The region finder on small drawings: which loops it hands out around a
// click, with their elements, walk flags and areas, and when it beeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "host/application/application.h"
#include "host/curves2d/curve_area.h"
#include "host/curves2d/curve_memory.h"
#include "host/elements/bspline_element.h"
#include "host/elements/circle_element.h"
#include "host/elements/line_element.h"
#include "host/elements/rectangle_element.h"
#include "platform/trace.h"
#include "transform/fill/fill_region_finder.h"

namespace {

using host::ComPtr;

// Drives the region finder the way a click in a view does and checks what it hands back. Helpers
// put lines, circles and B-splines into the application's document, FindAt turns a world point
// into a pixel and runs a new finder, and the loops land in a fixture member that the tests
// measure by area. The first loop is the outer edge of the region and a further one is a hole in
// it. Tests that find a region more than once clear the loops between searches. Beeps are counted
// from the trace, so no sound is needed to check them.
constexpr double kPi = std::numbers::pi;

class FillRegionFinderTest : public ::testing::Test {
 protected:
  // 0.05 mm a pixel, the view's lower left corner at (-10, -10).
  void SetUp() override { application_ = host::Application::Start(host::ViewWindow{800, 600, 0.05, -10.0, -10.0}); }
  void TearDown() override { application_->Shutdown(); }

  // The returned pointer carries no reference of its own. The local holder lets go at the return,
  // so the tests rely on the document to keep the element alive while they compare or read it.
  IUnknown* AddLine(Point2d from, Point2d to) {
    auto line = host::LineElement::Create();
    line->SetStartPoint(from.x, from.y);
    line->SetEndPoint(to.x, to.y);
    application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr);
    return line->Unknown();
  }
  void AddPolygon(const std::vector<Point2d>& corners) {
    // The modulo closes the outline: with four corners the last pass has i = 3 and joins corner 3
    // to (3 + 1) % 4 = 0. Consecutive sides thus share exactly equal end points.
    for (std::size_t i = 0; i < corners.size(); ++i) AddLine(corners[i], corners[(i + 1) % corners.size()]);
  }
  void AddSquare(double low, double high) { AddPolygon({{low, low}, {high, low}, {high, high}, {low, high}}); }
  IUnknown* AddCircle(Point2d center, double radius) {
    auto circle = host::CircleElement::Create();
    // Equal radii on both axes make the ellipse a circle.
    const Ellipse2d geometry{center, {1.0, 0.0}, radius, radius, 1};
    circle->SetGeometry(&geometry);
    application_->document().AddObject(circle->Unknown(), nullptr, nullptr, nullptr);
    return circle->Unknown();
  }

  // A quadratic B-spline through the poles, clamped at both ends.
  IUnknown* AddBspline(const std::vector<Point2d>& poles) {
    // The record is only a carrier: its arrays are allocated here, filled, handed to SetCurve and
    // freed again before the element goes into the document.
    BspCurve2d record{};
    const int count = static_cast<int>(poles.size());
    EXPECT_EQ(AllocBspCurve2dData(&record, count, 3), 0);
    record.order = 3;
    std::copy(poles.begin(), poles.end(), record.poles);
    // Clamping i - 2 repeats the first and last knot so that the curve starts and ends on its
    // outer poles. With the usual poles plus order knots, three poles give 0 0 0 1 1 1 and five
    // give 0 0 0 1 2 3 3 3.
    for (int i = 0; i < record.knotCount; ++i) record.knots[i] = std::clamp(i - 2, 0, count - 2);
    auto bspline = host::BsplineElement::Create();
    EXPECT_EQ(bspline->SetCurve(&record), S_OK);
    FreeBspCurve2dData(&record);
    application_->document().AddObject(bspline->Unknown(), nullptr, nullptr, nullptr);
    return bspline->Unknown();
  }
  static double CurveArea(IUnknown* element) {
    // The cast is unchecked, so the element must be one that AddBspline made. The area starts at
    // -1 so that a failed computation can't pass for a real one.
    const host::BsplineElement* bspline = static_cast<const host::BsplineElement*>(host::ElementOf(element));
    TypedCurve2d curve{const_cast<BspCurve2d*>(&bspline->curve()), kCurveKindBspline};
    double area = -1.0;
    EXPECT_EQ(ComputeEnclosedArea2d(1, &curve, 1e-6, &area), 0);
    return area;
  }

  // Runs the finder at the world point; the loops are left in loops_.
  int FindAt(double x, double y) {
    // The click is a whole pixel, so the point searched can lie up to about a pixel from the one
    // asked for, 0.05 at the fixture's zoom. Click points therefore need to keep well clear of the
    // curves.
    host::View& view = application_->view();
    const POINT pixel = view.ToPixel(x, y);
    SkFillRegionFinder finder;
    // Starts at a value that is neither of the expected answers, 1 for a region and 0 for none, so
    // an answer left unwritten shows up.
    int found = -1;
    EXPECT_EQ(finder.FindRegion(view.Unknown(), &view, pixel.x, pixel.y, &found, &loops_), S_OK);
    return found;
  }
  static double Area(const FillLoop& loop) {
    double area = -1.0;
    // Measures one loop by itself: a hole is not subtracted from the outer loop's area.
    EXPECT_EQ(ComputeEnclosedArea2d(loop.curves.count, loop.curves.curves, 1e-6, &area), 0);
    return area;
  }
  std::size_t Beeps() const { return trace_.TextsOf("beep").size(); }

  // Being a member, the recorder exists before SetUp starts the application, and it is destroyed
  // after the members declared below it.
  platform::TraceRecorder trace_;
  ComPtr<host::Application> application_;
  FillLoops loops_;
};

TEST_F(FillRegionFinderTest, SquareWithACircleInsideGivesTheOuterLoopAndTheCircleAsAHole) {
  AddSquare(0.0, 10.0);
  IUnknown* circle = AddCircle({5.0, 5.0}, 2.0);
  // The click is about 5.7 from the circle's centre, well outside its radius of 2, so it falls in
  // the square around the hole.
  ASSERT_EQ(FindAt(1.0, 1.0), 1);
  ASSERT_EQ(loops_.size(), 2u);
  EXPECT_EQ(loops_[0]->elements.size(), 4u);
  EXPECT_EQ(loops_[0]->flags.size(), 4u);
  EXPECT_NEAR(Area(*loops_[0]), 100.0, 1e-9);
  ASSERT_EQ(loops_[1]->elements.size(), 1u);
  EXPECT_EQ(loops_[1]->elements[0], circle);
  // A flag of 1 marks an element walked forward.
  EXPECT_EQ(loops_[1]->flags[0], 1u);
  EXPECT_NEAR(Area(*loops_[1]), 4.0 * kPi, 1e-9);
  // The loops hold copies: freeing them leaves the elements whole for a second search.
  loops_.clear();
  // The opposite corner belongs to the same region, so the same two loops are expected.
  ASSERT_EQ(FindAt(9.0, 9.0), 1);
  EXPECT_EQ(loops_.size(), 2u);
  EXPECT_EQ(Beeps(), 0u);
}

TEST_F(FillRegionFinderTest, SquareSidesWalkedOneWayGetOneFlagEach) {
  AddSquare(0.0, 10.0);
  ASSERT_EQ(FindAt(5.0, 1.0), 1);
  ASSERT_EQ(loops_.size(), 1u);
  // The square's sides run one way round, so the walk takes all forward or all reversed.
  const std::vector<ULONG>& flags = loops_[0]->flags;
  ASSERT_EQ(flags.size(), 4u);
  for (ULONG flag : flags) EXPECT_EQ(flag, flags[0]);
}

TEST_F(FillRegionFinderTest, ALineAcrossATriangleSplitsItIntoTwoRegions) {
  struct Case {
    Point2d click;
    std::size_t elements;
    double area;
  };
  AddPolygon({{0.0, 0.0}, {10.0, 0.0}, {5.0, 10.0}});
  // The line overshoots the triangle at both ends and has to be cut at (2, 0) and (2, 4), the
  // latter because the left side climbs as y = 2x.
  AddLine({2.0, -2.0}, {2.0, 12.0});
  // The left piece is a triangle of 2 by 4, area 4, bounded by the base, the line and the left
  // side. The rest is 50 - 4 = 46 and also takes in the right side, hence four elements.
  for (const Case& c : {Case{{1.0, 1.0}, 3u, 4.0}, Case{{5.0, 3.0}, 4u, 46.0}}) {
    ASSERT_EQ(FindAt(c.click.x, c.click.y), 1) << c.click.x;
    ASSERT_EQ(loops_.size(), 1u);
    EXPECT_EQ(loops_[0]->elements.size(), c.elements);
    EXPECT_NEAR(Area(*loops_[0]), c.area, 1e-9);
    loops_.clear();
  }
}

TEST_F(FillRegionFinderTest, ARectangleCrossedByALineGivesPiecesOfItsSides) {
  auto rectangle = host::RectangleElement::Create();
  const Box2d box{{0.0, 0.0}, {1.0, 0.0}, 10.0, 5.0};
  rectangle->SetGeometry(&box);
  application_->document().AddObject(rectangle->Unknown(), nullptr, nullptr, nullptr);
  AddLine({4.0, -1.0}, {4.0, 6.0});
  ASSERT_EQ(FindAt(2.0, 2.0), 1);
  ASSERT_EQ(loops_.size(), 1u);
  // Three sides of the rectangle, each cut where the walk met it, and the line.
  EXPECT_EQ(loops_[0]->curves.count, 4);
  // There is one entry for each curve, although the drawing holds just one rectangle and one line.
  // The area left of x = 4 is 4 by 5.
  EXPECT_EQ(loops_[0]->elements.size(), 4u);
  EXPECT_NEAR(Area(*loops_[0]), 20.0, 1e-9);
}

TEST_F(FillRegionFinderTest, AClickOutsideEveryRegionBeepsOnceAndAnEmptyViewDoesNot) {
  // With nothing drawn the finder still succeeds and reports no region, but stays silent.
  ASSERT_EQ(FindAt(1.0, 1.0), 0);
  EXPECT_EQ(Beeps(), 0u);
  AddPolygon({{0.0, 0.0}, {10.0, 0.0}, {5.0, 10.0}});
  AddLine({2.0, -2.0}, {2.0, 12.0});
  // The point is inside the view, which spans -10 to 30 by -10 to 20, yet outside the triangle.
  ASSERT_EQ(FindAt(15.0, 15.0), 0);
  EXPECT_TRUE(loops_.empty());
  EXPECT_EQ(Beeps(), 1u);
}

TEST_F(FillRegionFinderTest, ALoneCircleIsALoopOfItsOwnCurve) {
  IUnknown* circle = AddCircle({5.0, 5.0}, 3.0);
  ASSERT_EQ(FindAt(5.0, 6.0), 1);
  ASSERT_EQ(loops_.size(), 1u);
  ASSERT_EQ(loops_[0]->curves.count, 1);
  EXPECT_EQ(loops_[0]->elements[0], circle);
  EXPECT_NEAR(Area(*loops_[0]), 9.0 * kPi, 1e-9);
}

TEST_F(FillRegionFinderTest, ALoopInsideAHoleIsNoHoleOfTheRegion) {
  AddSquare(0.0, 12.0);
  AddSquare(2.0, 10.0);
  AddSquare(4.0, 8.0);
  // The click lies between the outer and the middle square. Their areas are 144 and 64; the
  // innermost square lies wholly in the hole and must not be listed.
  ASSERT_EQ(FindAt(1.0, 6.0), 1);
  ASSERT_EQ(loops_.size(), 2u);
  EXPECT_NEAR(Area(*loops_[0]), 144.0, 1e-9);
  EXPECT_NEAR(Area(*loops_[1]), 64.0, 1e-9);
  loops_.clear();
  // Inside the innermost square the nearest enclosing loop wins, 4 by 4, and the two larger ones
  // are left out.
  ASSERT_EQ(FindAt(6.0, 6.0), 1);
  ASSERT_EQ(loops_.size(), 1u);
  EXPECT_NEAR(Area(*loops_[0]), 16.0, 1e-9);
}

TEST_F(FillRegionFinderTest, SquaresSharingPartOfASideAreFilledEachAlone) {
  AddSquare(0.0, 10.0);
  // The left side of this 8 by 6 rectangle lies on the square's right side from y = 2 to 8, so two
  // lines overlap there and the walk must not stray into the neighbour.
  AddPolygon({{10.0, 2.0}, {18.0, 2.0}, {18.0, 8.0}, {10.0, 8.0}});
  ASSERT_EQ(FindAt(5.0, 5.0), 1);
  ASSERT_EQ(loops_.size(), 1u);
  EXPECT_NEAR(Area(*loops_[0]), 100.0, 1e-9);
  loops_.clear();
  ASSERT_EQ(FindAt(14.0, 5.0), 1);
  ASSERT_EQ(loops_.size(), 1u);
  EXPECT_NEAR(Area(*loops_[0]), 48.0, 1e-9);
}

TEST_F(FillRegionFinderTest, ACircleTouchingASideFromInsideIsAHole) {
  AddSquare(0.0, 10.0);
  // The circle meets the bottom side at the single point (5, 0). That contact must neither split
  // the square nor merge the circle into the outer loop.
  AddCircle({5.0, 2.0}, 2.0);
  ASSERT_EQ(FindAt(8.0, 8.0), 1);
  ASSERT_EQ(loops_.size(), 2u);
  EXPECT_NEAR(Area(*loops_[0]), 100.0, 1e-9);
  EXPECT_NEAR(Area(*loops_[1]), 4.0 * kPi, 1e-9);
}

TEST_F(FillRegionFinderTest, EndsThatMissByLessThanTheToleranceCloseALoop) {
  // Three of the four corners miss by this much; the one at (0, 10) meets exactly.
  const double gap = 1e-7;
  AddLine({0.0, 0.0}, {10.0, 0.0});
  AddLine({10.0 + gap, 0.0}, {10.0, 10.0});
  AddLine({10.0, 10.0 + gap}, {0.0, 10.0});
  AddLine({0.0, 10.0}, {0.0, gap});
  ASSERT_EQ(FindAt(5.0, 5.0), 1);
  ASSERT_EQ(loops_.size(), 1u);
  EXPECT_EQ(loops_[0]->elements.size(), 4u);
  // A side of length 10 tilted by 1e-7 shifts the area by about 5e-7, so the margin is wider than
  // the 1e-9 used for exact drawings.
  EXPECT_NEAR(Area(*loops_[0]), 100.0, 1e-6);
}

TEST_F(FillRegionFinderTest, ZoomedInALineRunningPastTheViewStillBoundsTheRegion) {
  // 0.001 mm a pixel: the view shows 0.8 by 0.6 around (5, 0.3).
  application_->view().SetGeometry(host::ViewWindow{800, 600, 0.001, 4.6, 0.0});
  AddPolygon({{-100.0, 0.1}, {100.0, 0.1}, {100.0, 100.0}, {-100.0, 100.0}});
  // Of the four sides only the bottom one, at y = 0.1, crosses the view. The others lie far
  // outside it and must still be found to close the loop.
  ASSERT_EQ(FindAt(5.0, 0.3), 1);
  ASSERT_EQ(loops_.size(), 1u);
  EXPECT_NEAR(Area(*loops_[0]), 200.0 * 99.9, 1e-6);
  EXPECT_EQ(Beeps(), 0u);
}

// An arch over a line: the parabola over the chord holds two thirds of the
// box of chord and height, 10 by 5; a line down its middle halves it.
TEST_F(FillRegionFinderTest, ABsplineArchBoundsARegionAndGivesPiecesWhereItIsCrossed) {
  // At the middle of the curve the poles weigh 1/4, 1/2 and 1/4, so the top is at y = 10 / 2 = 5.
  IUnknown* arch = AddBspline({{0.0, 0.0}, {5.0, 10.0}, {10.0, 0.0}});
  AddLine({0.0, 0.0}, {10.0, 0.0});
  ASSERT_EQ(FindAt(5.0, 2.0), 1);
  ASSERT_EQ(loops_.size(), 1u);
  ASSERT_EQ(loops_[0]->elements.size(), 2u);
  // Searches the list because the test doesn't depend on which element the walk starts with.
  EXPECT_NE(std::find(loops_[0]->elements.begin(), loops_[0]->elements.end(), arch), loops_[0]->elements.end());
  EXPECT_NEAR(Area(*loops_[0]), 100.0 / 3.0, 1e-9);
  loops_.clear();
  AddLine({5.0, -1.0}, {5.0, 8.0});
  for (const double x : {2.0, 8.0}) {
    ASSERT_EQ(FindAt(x, 1.0), 1) << x;
    ASSERT_EQ(loops_.size(), 1u);
    // Each half is bounded by half the chord, the dividing line and a piece of the arch.
    EXPECT_EQ(loops_[0]->elements.size(), 3u) << x;
    EXPECT_NEAR(Area(*loops_[0]), 50.0 / 3.0, 1e-9) << x;
    loops_.clear();
  }
}

// A closed B-spline (its ends meet at the origin) alone is a loop of its own;
// crossed by a line, the region over its seam takes a stretch on each side
// of the seam, and the two regions make up the whole.
TEST_F(FillRegionFinderTest, AClosedBsplineIsALoopAloneAndIsCutAtItsSeamWhenCrossed) {
  IUnknown* closed = AddBspline({{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}});
  // The expected area is measured from the curve itself and serves as the yardstick for the two
  // parts below.
  const double whole = CurveArea(closed);
  ASSERT_GT(whole, 0.0);
  ASSERT_EQ(FindAt(5.0, 5.0), 1);
  ASSERT_EQ(loops_.size(), 1u);
  ASSERT_EQ(loops_[0]->curves.count, 1);
  EXPECT_EQ(loops_[0]->elements[0], closed);
  loops_.clear();
  AddLine({-5.0, 1.0}, {15.0, 1.0});
  // The seam at the origin lies below y = 1, so this click is in the part that contains it.
  ASSERT_EQ(FindAt(1.0, 0.5), 1);
  ASSERT_EQ(loops_.size(), 1u);
  const double below = Area(*loops_[0]);
  EXPECT_EQ(loops_[0]->curves.count, 3) << "the line and a stretch each side of the seam";
  loops_.clear();
  ASSERT_EQ(FindAt(5.0, 5.0), 1);
  ASSERT_EQ(loops_.size(), 1u);
  // The upper part doesn't touch the seam, so one unbroken stretch of the curve and the line are
  // enough.
  EXPECT_EQ(loops_[0]->curves.count, 2);
  EXPECT_NEAR(below + Area(*loops_[0]), whole, 1e-9);
}

}  // namespace
