// The arc handle object: the mid point bulges the arc along its radial line,
// an end slides or stretches by the way this drag's pointer leaves it, body
// drags move every arc, and the virtual key points end with the drag.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editing/arc_hso.h"
#include "host/curves2d/ellipse2d.h"
#include "host/elements/iz_key_points.h"
#include "tests/editing/hso_fixture.h"

namespace {

// Drives the arc handle object through whole drags and compares the result with circles worked out
// by hand. A test files an arc and makes it an operand, takes a grab from HitAt, and runs it
// through Drag, or through BeginDrag, DragStep and Drop when it has to look at the state between
// steps. The curve is then read back from the element. Key points 1, 2 and 3 are the start, the
// end and the mid point.
class ArcHsoTest : public HandleObjectTest<HdlSvcObjectArc2D> {
 protected:
  // Tenth-unit pixels, so a drag can take small steps.
  ArcHsoTest() { worldPerPixel_ = 0.1; }

  // Counter-clockwise about centre from angle start over sweep.
  IUnknown* AddArc(Point2d centre, double radius, double start, double sweep) {
    const Arc2d arc{centre, {1.0, 0.0}, radius, radius, start, sweep, 1};
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateArc2d(nullptr, &arc, nullptr, &element, 0), S_OK);
    return AddOperand(Keep(element));
  }
  // The arc of the figures: centre (40, 30), radius 10, (50, 30) to (30, 30).
  IUnknown* AddUpperArc() { return AddArc({40, 30}, 10, 0.0, std::numbers::pi); }

  static Arc2d CurveOf(IUnknown* element) {
    Arc2d curve{};
    EXPECT_EQ(host::QueryPtr<IZArc2d>(element)->GetCurve(&curve), S_OK);
    return curve;
  }
  // Compares the ends in order as well as the circle, so an arc with its start and end swapped
  // fails.
  static void ExpectArc(IUnknown* element, Point2d centre, double radius, Point2d start, Point2d end) {
    const Arc2d curve = CurveOf(element);
    EXPECT_NEAR(curve.center.x, centre.x, 1e-9);
    EXPECT_NEAR(curve.center.y, centre.y, 1e-9);
    EXPECT_NEAR(curve.majorRadius, radius, 1e-9);
    Point2d from{};
    Point2d to{};
    GetArc2dEndPoints(&curve, &from, &to);
    EXPECT_NEAR(from.x, start.x, 1e-9);
    EXPECT_NEAR(from.y, start.y, 1e-9);
    EXPECT_NEAR(to.x, end.x, 1e-9);
    EXPECT_NEAR(to.y, end.y, 1e-9);
  }
  // The pixels of a straight path from one world point to another in steps.
  std::vector<ViewPoint> Path(Point2d from, Point2d to, int steps) {
    // Gives steps + 1 pixels with both ends included, so the first can serve as the press. The
    // ratio divides by steps, which must be at least 1.
    std::vector<ViewPoint> path;
    for (int step = 0; step <= steps; ++step) {
      const double ratio = static_cast<double>(step) / steps;
      path.push_back(Pixel({from.x + ratio * (to.x - from.x), from.y + ratio * (to.y - from.y)}));
    }
    return path;
  }
};

TEST_F(ArcHsoTest, TheMidPointBulgesTheArcThroughItsFootOnTheRadialLine) {
  IUnknown* arc = AddUpperArc();
  const HandleHit grab = HitAt({40, 40});
  ASSERT_EQ(grab.keyPoint, 3);
  // The pointer (43, 45) has its foot at (40, 45). With the ends fixed, a centre d above y = 30
  // needs 100 + d * d = (15 - d) * (15 - d), so d = 25 / 6 and the radius is 65 / 6.
  Drag(grab, 0, Path({40, 40}, {43, 45}, 10));
  ExpectArc(arc, {40, 30 + 25.0 / 6.0}, 65.0 / 6.0, {50, 30}, {30, 30});
  EXPECT_TRUE(Relationships().empty());
}

TEST_F(ArcHsoTest, TheRadialLineIsUnboundedSoTheArcCanAlsoFlatten) {
  IUnknown* arc = AddUpperArc();
  // Through (40, 35), below the old mid point: the pointer's foot, not the pointer.
  Drag(HitAt({40, 40}), 0, Path({40, 40}, {38, 35}, 5));
  // The foot is 5 above the chord and half the chord is 10, so the radius is (100 + 25) / 10 =
  // 12.5 and the centre lies at 35 - 12.5 = 22.5.
  ExpectArc(arc, {40, 22.5}, 12.5, {50, 30}, {30, 30});
}

TEST_F(ArcHsoTest, AnEndSlidesOrStretchesByTheWayThePointerLeavesIt) {
  struct Case {
    const char* name;
    Point2d to;
    int steps;
    int mode;
  };
  // Seven units are 70 steps of one pixel or a single jump, and both must end in the same mode.
  const Case cases[] = {
      {"along the tangent, slowly", {50, 37}, 70, kArcDragSlide},
      {"along the tangent, at once", {50, 37}, 1, kArcDragSlide},
      {"across it, slowly", {57, 30}, 70, kArcDragStretch},
      {"across it, at once", {57, 30}, 1, kArcDragStretch},
  };
  for (const Case& drag : cases) {
    SCOPED_TRACE(drag.name);
    IUnknown* arc = AddUpperArc();
    HandleHit grab = HitAt({50, 30});
    ASSERT_EQ(grab.keyPoint, 1);
    const auto path = Path({50, 30}, drag.to, drag.steps);
    ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, path[0].x, path[0].y), S_OK);
    for (std::size_t step = 1; step < path.size(); ++step) {
      ASSERT_EQ(handles()->DragStep(&grab, 0, 0, path[step].x, path[step].y), S_OK);
    }
    EXPECT_EQ(command_->arcDragMode(), drag.mode);
    ASSERT_EQ(handles()->Drop(&grab, 0, 0, path.back().x, path.back().y), S_OK);
    if (drag.mode == kArcDragSlide) {
      // A slide keeps the circle and puts the end where the ray from the centre through the
      // pointer meets it: the offset (10, 7) has length sqrt(149) and is scaled to the radius 10.
      const double length = std::sqrt(149.0);
      ExpectArc(arc, {40, 30}, 10, {40 + 100 / length, 30 + 70 / length}, {30, 30});
    } else {
      // A stretch keeps the far end (30, 30) and the old mid point (40, 40). The circle through
      // them and (57, 30) has its centre at x = 43.5; equal distances give y = 26.5 and a squared
      // radius of 12.25 + 182.25.
      ExpectArc(arc, {43.5, 26.5}, std::sqrt(194.5), {57, 30}, {30, 30});
      EXPECT_EQ(CurveOf(arc).sense, 1);
    }
    // The next case puts its arc in the same place, so this one must leave the operands or the
    // next hit could find it.
    ASSERT_EQ(handles()->RemoveAllOperands(), S_OK);
  }
}

TEST_F(ArcHsoTest, TheChoiceHoldsUntilThePointerComesBackIntoTheZone) {
  IUnknown* arc = AddUpperArc();
  HandleHit grab = HitAt({50, 30});
  auto step = [&](Point2d world) {
    const ViewPoint at = Pixel(world);
    ASSERT_EQ(handles()->DragStep(&grab, 0, 0, at.x, at.y), S_OK);
  };
  const ViewPoint press = Pixel({50, 30});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  step({50, 30.2});
  step({50, 32});
  // This point is further across the end than along it, yet the slide chosen before still holds.
  step({55, 32});
  EXPECT_EQ(command_->arcDragMode(), kArcDragSlide);
  // Two pixels from the press reopens the choice, and the next step out decides it afresh.
  step({50.2, 30});
  step({53, 30});
  EXPECT_EQ(command_->arcDragMode(), kArcDragStretch);
  const ViewPoint release = Pixel({53, 30});
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, release.x, release.y), S_OK);
  // Stretched through the old mid point (40, 40).
  ExpectArc(arc, {41.5, 28.5}, std::sqrt(134.5), {53, 30}, {30, 30});
}

TEST_F(ArcHsoTest, TheVirtualKeyPointsEndWithTheDrag) {
  IUnknown* arc = AddUpperArc();
  Drag(HitAt({40, 40}), 0, Path({40, 40}, {40, 44}, 4));
  const auto keyPoints = host::QueryPtr<IZKeyPoints>(arc);
  Point3d point{};
  LONG type = 0;
  // The bulge constant is passed as a key point index, which the arc refuses once the drop is
  // done.
  EXPECT_EQ(keyPoints->GetKeyPoint(kArcDragBulge, &point, nullptr, nullptr, &type), E_INVALIDARG);
}

TEST_F(ArcHsoTest, AStepToTheLastPointChangesNothing) {
  IUnknown* arc = AddUpperArc();
  HandleHit grab = HitAt({40, 40});
  const ViewPoint start = Pixel({40, 40});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, start.x, start.y), S_OK);
  // The press counts as the last point, so a first step to the same pixel reports S_FALSE.
  EXPECT_EQ(handles()->DragStep(&grab, 0, 0, start.x, start.y), S_FALSE);
  ExpectArc(arc, {40, 30}, 10, {50, 30}, {30, 30});
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, start.x, start.y), S_OK);
  ExpectArc(arc, {40, 30}, 10, {50, 30}, {30, 30});
}

TEST_F(ArcHsoTest, ABodyDragMovesEverySelectedArcAndOnlySelectedArcsAreHit) {
  IUnknown* upper = AddUpperArc();
  IUnknown* lower = AddArc({40, 0}, 10, std::numbers::pi, std::numbers::pi);
  // Filed without AddOperand, so it is there to be hit but is not selected.
  IUnknown* unselected = Keep([] {
    const Arc2d curve{{80, 30}, {1.0, 0.0}, 5, 5, 0.0, std::numbers::pi, 1};
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateArc2d(nullptr, &curve, nullptr, &element, 0), S_OK);
    return element;
  }());
  EXPECT_EQ(HitAt({80, 35.2}).element, nullptr);
  // One radian lies well away from the key points at 0, 90 and 180 degrees, so a pick 0.3 off the
  // curve takes the body.
  const HandleHit grab = HitAt({40 + 10 * std::cos(1.0), 30 + 10 * std::sin(1.0) + 0.3});
  ASSERT_EQ(grab.element, host::IdentityOf(upper).Get());
  ASSERT_EQ(grab.keyPoint, kWholeElement);
  Drag(grab, 0, Path({45, 38.4}, {47, 41.4}, 3));
  ExpectArc(upper, {42, 33}, 10, {52, 33}, {32, 33});
  ExpectArc(lower, {42, 3}, 10, {32, 3}, {52, 3});
  ExpectArc(unselected, {80, 30}, 5, {85, 30}, {75, 30});
  EXPECT_TRUE(Relationships().empty());
}

TEST_F(ArcHsoTest, TheRadiusLinesShowWithTheHandlesAndTheZoneWithAnEndDrag) {
  AddUpperArc();
  ASSERT_EQ(handles()->DrawHandles(), S_OK);
  EXPECT_EQ(command_->constructionLines().recordCount(), 2);
  HandleHit grab = HitAt({30, 30});
  ASSERT_EQ(grab.keyPoint, 2);
  const ViewPoint press = Pixel({30, 30});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  ASSERT_EQ(handles()->DrawHandles(), S_OK);
  // The running end drag adds three records to the two radius lines; hiding the marks takes those
  // three away again.
  EXPECT_EQ(command_->constructionLines().recordCount(), 5);
  ASSERT_EQ(handles()->HideHandleMarks(0), S_OK);
  EXPECT_EQ(command_->constructionLines().recordCount(), 2);
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, press.x, press.y), S_OK);
  ASSERT_EQ(handles()->EraseHandles(), S_OK);
  EXPECT_EQ(command_->constructionLines().recordCount(), 0);
}

}  // namespace
