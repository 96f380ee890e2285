// The ellipse and elliptical-arc handle objects: an axis end drags with the
// opposite end held unless Shift is down, the point between the axes keeps
// to its ray, and no construction line outlives a drag.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "editing/ellip_arc_hso.h"
#include "editing/ellipse_hso.h"
#include "host/basekit/failure_injection.h"
#include "host/curves2d/ellipse2d.h"
#include "host/elements/elliptical_arc_element.h"
#include "host/elements/iz_ellipse2d.h"
#include "tests/editing/hso_fixture.h"

namespace {

// Drags the handles of ellipses and elliptical arcs and checks both the reshaped curve and the
// temporary construction line. Each fixture builds one known conic as an operand, and the tests
// read its curve back after the drop. Where the line matters, a test calls BeginDrag, DragStep and
// Drop itself, so that it can look at the command between them. A document count taken before the
// press and again after the drop shows whether an element was left behind.
template <class Handles>
class ConicHsoTest : public HandleObjectTest<Handles> {
 protected:
  LONG DocumentCount() {
    LONG count = 0;
    // The base class depends on the template parameter, so its member is found only through this.
    EXPECT_EQ(this->application_->document().GetCount(&count), S_OK);
    return count;
  }
};

class EllipseHsoTest : public ConicHsoTest<HdlSvcObjectEllipse2D> {
 protected:
  // Centre (50, 50), radii 20 along x and 10.
  IUnknown* AddEllipse() {
    const Ellipse2d ellipse{{50, 50}, {1.0, 0.0}, 20, 10, 1};
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateEllipse2d(nullptr, &ellipse, nullptr, &element, 0), S_OK);
    return AddOperand(Keep(element));
  }
  static Ellipse2d CurveOf(IUnknown* element) {
    Ellipse2d curve{};
    EXPECT_EQ(host::QueryPtr<IZEllipse2d>(element)->GetCurve(&curve), S_OK);
    return curve;
  }
  static void ExpectEllipse(IUnknown* element, Point2d centre, double major, double minor) {
    const Ellipse2d curve = CurveOf(element);
    EXPECT_NEAR(curve.center.x, centre.x, 1e-9);
    EXPECT_NEAR(curve.center.y, centre.y, 1e-9);
    EXPECT_NEAR(curve.majorRadius, major, 1e-9);
    EXPECT_NEAR(curve.minorRadius, minor, 1e-9);
  }
};

TEST_F(EllipseHsoTest, AnAxisEndDragsWithTheOppositeEndHeldUnlessShiftIsDown) {
  for (const LONG flags : {LONG{0}, kDragShift}) {
    SCOPED_TRACE(flags);
    // Each pass needs a fresh ellipse, since the drag before it has changed the last one.
    IUnknown* ellipse = AddEllipse();
    const HandleHit grab = HitAt({70, 50});
    ASSERT_EQ(grab.keyPoint, 1);
    Drag(grab, flags, {Pixel({70, 50}), Pixel({72, 50}), Pixel({75, 50})});
    if (flags == 0) {
      // The left end (30, 50) is held while the right end goes to (75, 50): the axis is 45 long,
      // which gives radius 22.5 and centre x 52.5.
      ExpectEllipse(ellipse, {52.5, 50}, 22.5, 10);
    } else {
      // With Shift the centre is held instead, so the radius is the plain distance from 50 to 75.
      ExpectEllipse(ellipse, {50, 50}, 25, 10);
    }
    // Otherwise the ellipse of the first pass would still be an operand in the second.
    ASSERT_EQ(handles()->RemoveAllOperands(), S_OK);
  }
}

TEST_F(EllipseHsoTest, ThePointBetweenTheAxesKeepsToItsRayAndItsLineGoes) {
  IUnknown* ellipse = AddEllipse();
  // Counted after the ellipse was added, so a later difference can come only from the drag.
  const LONG before = DocumentCount();
  Point2d between{};
  const Ellipse2d curve = CurveOf(ellipse);
  EvaluateEllipse2dAtAngle(&curve, std::numbers::pi / 4, &between);
  HandleHit grab = HitAt(between);
  ASSERT_EQ(grab.keyPoint, 5);
  const ViewPoint press = Pixel(between);
  // The step (10, 2) does not run along the ray, so the handle object has to bring the pointer
  // back onto it.
  const ViewPoint moved = Pixel({between.x + 10, between.y + 2});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  EXPECT_TRUE(command_->constructionLine());
  ASSERT_EQ(handles()->DragStep(&grab, 0, 0, moved.x, moved.y), S_OK);
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, moved.x, moved.y), S_OK);
  Point2d after{};
  const Ellipse2d reshaped = CurveOf(ellipse);
  EvaluateEllipse2dAtAngle(&reshaped, std::numbers::pi / 4, &after);
  const Vector2d ray = between - curve.center;
  // A zero cross product means that the centre, the old point and the new one lie on one line.
  EXPECT_NEAR(CrossVector2d(ray, after - curve.center), 0.0, 1e-6);
  // The cross product would also be zero if nothing had moved, so the distance is checked as well.
  EXPECT_GT(GetDistancePoint2d(after, between), 5.0);
  EXPECT_FALSE(command_->constructionLine());
  EXPECT_EQ(DocumentCount(), before);
}

class EllipArcHsoTest : public ConicHsoTest<HdlSvcObjectEllipArc2D> {
 protected:
  IUnknown* AddEllipticalArc() {
    auto arc = host::EllipticalArcElement::Create();
    // The sweep from 0 to pi is the upper half, with its middle at (50, 60).
    const Arc2d curve{{50, 50}, {1.0, 0.0}, 20, 10, 0.0, std::numbers::pi, 1};
    EXPECT_EQ(arc->SetGeometry(&curve), S_OK);
    EXPECT_EQ(application_->document().AddObject(arc->Unknown(), nullptr, nullptr, nullptr), S_OK);
    // Keep gets a reference of its own, because the local arc releases its reference on return.
    arc->Unknown()->AddRef();
    return AddOperand(Keep(arc->Unknown()));
  }
  static Point2d MiddleOf(IUnknown* arc) {
    Arc2d curve{};
    EXPECT_EQ(host::QueryPtr<IZEllipticalArc2d>(arc)->GetCurve(&curve), S_OK);
    Point2d middle{};
    GetPointOnArc2dAtRatio(&curve, 0.5, &middle);
    return middle;
  }
};

TEST_F(EllipArcHsoTest, AMidPointDragShowsItsLineMeanwhileAndLeavesNoElement) {
  IUnknown* arc = AddEllipticalArc();
  const LONG before = DocumentCount();
  const Point2d middle = MiddleOf(arc);
  HandleHit grab = HitAt(middle);
  ASSERT_EQ(grab.keyPoint, 3);
  const ViewPoint press = Pixel(middle);
  // The 3 units sideways must be dropped, while the 8 upwards should show in the new mid point.
  const ViewPoint moved = Pixel({middle.x + 3, middle.y + 8});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  ASSERT_EQ(handles()->DragStep(&grab, 0, 0, moved.x, moved.y), S_OK);
  ASSERT_EQ(handles()->DrawHandles(), S_OK);
  EXPECT_EQ(command_->constructionLines().recordCount(), 3);
  ASSERT_EQ(handles()->HideHandleMarks(0), S_OK);
  // Hiding the marks must clear the drawn line too, even though the drag is still going on.
  EXPECT_EQ(command_->constructionLines().recordCount(), 0);
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, moved.x, moved.y), S_OK);
  // Along the ray from the centre (50, 50) up through the old mid point.
  EXPECT_NEAR(MiddleOf(arc).x, 50, 1e-6);
  EXPECT_GT(MiddleOf(arc).y, middle.y + 5);
  EXPECT_EQ(DocumentCount(), before);
  // Drawing again after the drop proves that the line is gone and not just hidden.
  ASSERT_EQ(handles()->DrawHandles(), S_OK);
  EXPECT_EQ(command_->constructionLines().recordCount(), 0);
}

TEST_F(EllipArcHsoTest, TheConstructionLineGoesAlsoWhenTheDropFails) {
  IUnknown* arc = AddEllipticalArc();
  const LONG before = DocumentCount();
  const Point2d middle = MiddleOf(arc);
  HandleHit grab = HitAt(middle);
  const ViewPoint press = Pixel(middle);
  const ViewPoint moved = Pixel({middle.x + 3, middle.y + 8});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  // The failure is set after BeginDrag, so the press succeeds and the inference fails inside Drop.
  // Drop must pass the error on and still remove the line.
  host::FailCall("IZInferenceEngine::Infer", E_FAIL);
  EXPECT_EQ(handles()->Drop(&grab, 0, 0, moved.x, moved.y), E_FAIL);
  EXPECT_FALSE(command_->constructionLine());
  EXPECT_EQ(DocumentCount(), before);
}

}  // namespace
