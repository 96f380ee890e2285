// The circle and point handle objects: their handles are dragged through the
// inference; a circle keeps no inferred relationship, a point keeps them, and
// a pick near a point drags the point itself.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/circle_hso.h"
#include "editing/point_hso.h"
#include "host/curves2d/ellipse2d.h"
#include "host/elements/iz_circle2d.h"
#include "tests/editing/hso_fixture.h"

namespace {

// Drags circle and point handles through press, step and release, then reads the element back
// through its own interface. Both fixtures get operand, pick and drag helpers from
// HandleObjectTest and add an element of their own kind. A test adds its element, takes the grab
// from HitAt and hands it to Drag; one test builds the grab by hand and makes each call itself.
class CircleHsoTest : public HandleObjectTest<HdlSvcObjectCircle2D> {
 protected:
  IUnknown* AddCircle(Point2d centre, double radius) {
    Ellipse2d circle{};
    // CreateEllipse2d takes full axis lengths, so the radius goes in doubled.
    EXPECT_EQ(CreateEllipse2d(&circle, centre, 2 * radius, 2 * radius, 0.0), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateCircle2d(nullptr, &circle, nullptr, &element, 0), S_OK);
    return AddOperand(Keep(element));
  }
  static void ExpectCircle(IUnknown* element, Point2d centre, double radius) {
    const auto circle = host::QueryPtr<IZCircle2d>(element);
    Point2d at{};
    double measured = 0.0;
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(circle->GetCenter(&at.x, &at.y), S_OK);
    ASSERT_EQ(circle->GetRadius(&measured), S_OK);
    EXPECT_NEAR(at.x, centre.x, 1e-9);
    EXPECT_NEAR(at.y, centre.y, 1e-9);
    EXPECT_NEAR(measured, radius, 1e-9);
  }
};

TEST_F(CircleHsoTest, TheRadiusHandleSetsTheRadiusAndTheCentreStays) {
  IUnknown* circle = AddCircle({200, 200}, 50);
  const HandleHit grab = HitAt({250, 200});
  ASSERT_EQ(grab.keyPoint, 1);
  Drag(grab, 0, {Pixel({250, 200}), Pixel({265, 220}), Pixel({280, 240})});
  // The release (280, 240) lies 80 and 40 from the centre, so the radius is sqrt(6400 + 1600),
  // about 89.4.
  ExpectCircle(circle, {200, 200}, std::sqrt(8000.0));
}

TEST_F(CircleHsoTest, ADropOnAnotherKeyPointKeepsNoRelationship) {
  IUnknown* circle = AddCircle({200, 200}, 50);
  FileLine({300, 300}, {400, 300});
  Drag(HitAt({200, 200}), 0, {Pixel({200, 200}), Pixel({250, 250}), Pixel({301, 300})});
  // The release at (301, 300) is one unit off the line's end, yet the centre lands exactly on
  // (300, 300): the inference snaps it even though no relationship is kept.
  ExpectCircle(circle, {300, 300}, 50);
  EXPECT_TRUE(Relationships().empty());
}

TEST_F(CircleHsoTest, TheBodyMovesEverySelectedCircleAndTheLaterOfEqualHitsWins) {
  IUnknown* first = AddCircle({200, 200}, 50);
  IUnknown* second = AddCircle({200, 300}, 50);
  // (200, 250) lies on both circles, away from their handles.
  const HandleHit grab = HitAt({200, 250});
  // Both circles are equally near the pick, so the one added later must win.
  EXPECT_EQ(grab.element, host::IdentityOf(second).Get());
  EXPECT_EQ(grab.keyPoint, kWholeElement);
  Drag(grab, 0, {Pixel({200, 250}), Pixel({210, 255}), Pixel({230, 260})});
  // The drag runs from (200, 250) to (230, 260), and both operands move by that same (30, 10).
  ExpectCircle(first, {230, 210}, 50);
  ExpectCircle(second, {230, 310}, 50);
}

TEST_F(CircleHsoTest, AStepToTheLastPointOrAnUnknownHandleChangesNothing) {
  IUnknown* circle = AddCircle({200, 200}, 50);
  for (const LONG keyPoint : {1L, 2L}) {
    SCOPED_TRACE(keyPoint);
    // The grab is built by hand, because key point 2 is not a handle that a pick could return.
    HandleHit grab{circle, keyPoint, 0.0};
    const ViewPoint start = Pixel({250, 200});
    const ViewPoint moved = Pixel({270, 200});
    ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, start.x, start.y), S_OK);
    ASSERT_EQ(handles()->DragStep(&grab, 0, 0, start.x, start.y), S_OK);
    ExpectCircle(circle, {200, 200}, 50);
    // The unknown handle gets a real move of 20 units, which must be accepted with S_OK and
    // ignored. Handle 1 is released where it was pressed, so its radius must stay 50.
    if (keyPoint == 2) {
      ASSERT_EQ(handles()->DragStep(&grab, 0, 0, moved.x, moved.y), S_OK);
      ASSERT_EQ(handles()->Drop(&grab, 0, 0, moved.x, moved.y), S_OK);
    } else {
      ASSERT_EQ(handles()->Drop(&grab, 0, 0, start.x, start.y), S_OK);
    }
    ExpectCircle(circle, {200, 200}, 50);
  }
}

class PointHsoTest : public HandleObjectTest<HdlSvcObjectPoint2D> {
 protected:
  IUnknown* AddPoint(Point2d at) { return AddOperand(FilePoint(at)); }
};

TEST_F(PointHsoTest, APickOffTheMarkDragsThePointOntoTheRelease) {
  IUnknown* point = AddPoint({200, 200});
  const HandleHit grab = HitAt({203, 200});
  EXPECT_EQ(grab.element, host::IdentityOf(point).Get());
  EXPECT_EQ(grab.keyPoint, 0);
  Drag(grab, 0, {Pixel({203, 200}), Pixel({230, 220}), Pixel({251, 243})});
  // The 3 units between the mark and the press are not carried along: the point ends at (251,
  // 243), not at (248, 243).
  ExpectPoint(point, {251, 243});
}

TEST_F(PointHsoTest, ARelationshipInferredAtTheDropStays) {
  IUnknown* point = AddPoint({200, 200});
  FileLine({300, 300}, {400, 300});
  Drag(HitAt({200, 200}), 0, {Pixel({200, 200}), Pixel({250, 250}), Pixel({301, 300})});
  ExpectPoint(point, {300, 300});
  // The same gesture leaves a circle with no relationship; here exactly one must remain.
  EXPECT_EQ(Relationships().size(), 1u);
}

}  // namespace
