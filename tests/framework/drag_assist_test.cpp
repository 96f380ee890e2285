// The drag-direction assist: engaging on the element the first point lies
// on, the tangent line there, tangent or perpendicular by the drag's angle,
// and the relationship made when the element is finished.
#include "framework/strokes/drag_assist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "framework/create/create_elements.h"
#include "framework/inference/sk_sm_helper.h"
#include "framework/preferences/relation_prefs.h"
#include "host/application/application.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/inference/relationship_classes.h"
#include "host/relations/relationship.h"

namespace {

using host::ComPtr;
using host::InferenceClass;

const CLSID& ClassOf(InferenceClass inference) { return host::RelationshipClassOf(inference).classId; }

void ExpectPoint(Point2d actual, Point2d expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

class DragAssistTest : public ::testing::Test {
 protected:
  // Within this distance of the start the drag counts as back at its beginning. The other cursors
  // lie 50 units away, well outside it.
  static constexpr double kTolerance = 2.0;

  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_TRUE(application_);
    base_ = FileLine({0, 0}, {100, 0});
  }
  void TearDown() override {
    // The test's reference goes before the application that holds the element's document.
    base_.Reset();
    application_->Shutdown();
  }

  static ComPtr<IUnknown> FileLine(Point2d start, Point2d end) {
    Line2d line{};
    EXPECT_EQ(CreateLine2dFromPoints(&line, start, end), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateLine2d(nullptr, &line, nullptr, &element, 0), S_OK);
    return ComPtr<IUnknown>::Adopt(element);
  }
  static ComPtr<IUnknown> FileCircle(Point2d centre, double radius) {
    Ellipse2d circle{};
    EXPECT_EQ(CreateEllipse2d(&circle, centre, radius, radius, 0), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateCircle2d(nullptr, &circle, nullptr, &element, 0), S_OK);
    return ComPtr<IUnknown>::Adopt(element);
  }
  // The first point of a new element connected to a key point of another.
  static void ConnectTo(ConstraintCollector& collector, IUnknown* element, LONG keyPoint) {
    // A failed ASSERT leaves this helper but not the test that called it. The test runs on with an
    // empty collector and then fails at its own checks.
    ASSERT_EQ(collector.CreateRelationshipOn(ClassOf(InferenceClass::kKeyPoint), element, keyPoint), S_OK);
  }
  static void PutOn(ConstraintCollector& collector, IUnknown* element) {
    // No key point is meant here, so -1 stands where ConnectTo passes an index: the point lies
    // somewhere on the element.
    ASSERT_EQ(collector.CreateRelationshipOn(ClassOf(InferenceClass::kPointOnElement), element, -1), S_OK);
  }
  // Engaged at the base line's end, (100, 0), continuing along +x.
  void BeginAtBaseEnd(SkDragAssist& assist) {
    // The collector lives only as long as this helper. The assist has to take what it needs during
    // Begin, because later moves happen after the collector is gone.
    SkConstraintCollector collector;
    // Key point 1 of the base line is its end at (100, 0), the same point that Begin is given as
    // the start of the drag.
    ConnectTo(collector, base_.Get(), 1);
    ASSERT_EQ(assist.Begin(&collector, {100, 0}), S_OK);
    ASSERT_TRUE(assist.IsEngaged());
  }
  // A cursor 50 units from the base line's end in the direction of degrees.
  static Point2d Towards(double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    // The base line runs along x, so the angle is also the angle between drag and tangent: 0
    // degrees gives (150, 0), straight on, and 90 degrees gives (100, 50), square to it.
    return {100 + 50 * std::cos(radians), 50 * std::sin(radians)};
  }
  const host::Relationship* Made(IUnknown* relationship) { return host::RelationshipOf(relationship); }

  ComPtr<host::Application> application_;
  ComPtr<IUnknown> base_;
};

TEST_F(DragAssistTest, EngagesAtALineEndWithTheLineAsTangent) {
  SkDragAssist assist;
  BeginAtBaseEnd(assist);
  Point2d anchor{};
  Point2d direction{};
  assist.GetTangentLine(&anchor, &direction);
  ExpectPoint(anchor, {100, 0});
  // The second value is another point on the tangent line, not a vector from the anchor.
  ExpectPoint(direction, {0, 0});  // the other end
  ComPtr<IUnknown> element;
  EXPECT_EQ(assist.GetAnchorElement(element.Out()), S_OK);
  // Two interface pointers to one COM object may differ, so the objects are compared by identity
  // and not by the raw pointers.
  EXPECT_EQ(host::IdentityOf(element.Get()).Get(), host::IdentityOf(base_.Get()).Get());
}

TEST_F(DragAssistTest, EngagesOnACircleWithItsTangentAtTheStart) {
  auto circle = FileCircle({0, 0}, 10);
  SkConstraintCollector collector;
  PutOn(collector, circle.Get());
  SkDragAssist assist;
  ASSERT_EQ(assist.Begin(&collector, {10, 0}), S_OK);
  ASSERT_TRUE(assist.IsEngaged());
  Point2d anchor{};
  Point2d direction{};
  assist.GetTangentLine(&anchor, &direction);
  ExpectPoint(anchor, {10, 0});
  // The second point shares the anchor's x of 10 and has another y. Which side of the anchor it
  // lies on is left open.
  EXPECT_NEAR(direction.x, 10, 1e-9);  // the tangent at (10, 0) is vertical
  EXPECT_GT(std::abs(direction.y), 1e-6);
}

TEST_F(DragAssistTest, StaysOutWhereNothingCanBeContinued) {
  auto circle = FileCircle({200, 0}, 10);
  struct Case {
    const char* name;
    // Each case first fills the collector through relate, then switches something off through
    // narrow. Both must happen before Begin, which is where engaging is decided.
    std::function<void(ConstraintCollector&)> relate;
    std::function<void(SkDragAssist&)> narrow;
  };
  const Case cases[] = {
      {"NoRelationship", [](ConstraintCollector&) {}, [](SkDragAssist&) {}},
      // A circle's centre is no point of its curve.
      {"ConnectedToACircleCentre", [&](ConstraintCollector& c) { ConnectTo(c, circle.Get(), 0); },
       [](SkDragAssist&) {}},
      {"HorizontalOnly",
       [&](ConstraintCollector& c) {
         ASSERT_EQ(c.CreateRelationshipOn(ClassOf(InferenceClass::kHorizontalLine), base_.Get(), -1), S_OK);
       },
       [](SkDragAssist&) {}},
      {"ConnectionEngageCleared", [&](ConstraintCollector& c) { ConnectTo(c, base_.Get(), 1); },
       [](SkDragAssist& a) { a.SetEngageEnable(2, false); }},
      {"PointOnEngageCleared", [&](ConstraintCollector& c) { PutOn(c, circle.Get()); },
       [](SkDragAssist& a) { a.SetEngageEnable(3, false); }},
      {"LineTangentCleared", [&](ConstraintCollector& c) { ConnectTo(c, base_.Get(), 1); },
       [](SkDragAssist& a) { a.SetTangentEnable(SkDragAssist::kAnchorLine, false); }},
      {"CircleTangentCleared", [&](ConstraintCollector& c) { PutOn(c, circle.Get()); },
       [](SkDragAssist& a) { a.SetTangentEnable(SkDragAssist::kAnchorCircle, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkConstraintCollector collector;
    c.relate(collector);
    SkDragAssist assist;
    c.narrow(assist);
    // Staying out is an ordinary outcome: Begin still returns S_OK, and IsEngaged is what tells
    // the difference.
    EXPECT_EQ(assist.Begin(&collector, {100, 0}), S_OK);
    EXPECT_FALSE(assist.IsEngaged());
    // A pointer that is not null shows that GetAnchorElement clears its result when there is no
    // anchor. The value is never dereferenced.
    IUnknown* anchor = reinterpret_cast<IUnknown*>(1);
    assist.GetAnchorElement(&anchor);
    EXPECT_EQ(anchor, nullptr);
  }
}

TEST_F(DragAssistTest, DragAngleChoosesTangentOrPerpendicular) {
  // The limits 45, 135, 225 and 315 themselves belong to perpendicular; a tenth of a degree beyond
  // 135 or 315, or short of 45, is tangent. Dragging back over the line, at 180 degrees, is
  // tangent as well.
  const struct {
    double degrees;
    SkDragAssist::Direction direction;
  } cases[] = {
      {0, SkDragAssist::kTangent},         {44.9, SkDragAssist::kTangent},      {45, SkDragAssist::kPerpendicular},
      {90, SkDragAssist::kPerpendicular},  {135, SkDragAssist::kPerpendicular}, {135.1, SkDragAssist::kTangent},
      {180, SkDragAssist::kTangent},       {225, SkDragAssist::kPerpendicular}, {270, SkDragAssist::kPerpendicular},
      {315, SkDragAssist::kPerpendicular}, {315.1, SkDragAssist::kTangent},
  };
  SkSMHelper helper;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    // Each angle gets a new assist, so no earlier choice can carry over. No element is passed to
    // the move, which leaves only the choice of direction under test.
    SkDragAssist assist;
    BeginAtBaseEnd(assist);
    const Point2d cursor = Towards(c.degrees);
    ASSERT_EQ(assist.OnMouseMove(&helper, cursor.x, cursor.y, nullptr, kTolerance), S_OK);
    EXPECT_EQ(assist.direction(), c.direction);
  }
}

TEST_F(DragAssistTest, PerpendicularNotAllowedGivesNoRelation) {
  SkSMHelper helper;
  SkDragAssist assist;
  assist.SetPerpendicularEnable(SkDragAssist::kAnchorLine, false);
  BeginAtBaseEnd(assist);
  const Point2d cursor = Towards(90);
  ASSERT_EQ(assist.OnMouseMove(&helper, cursor.x, cursor.y, nullptr, kTolerance), S_OK);
  EXPECT_EQ(assist.direction(), SkDragAssist::kNoRelation);
  // BeginAtBaseEnd has checked that the assist was engaged, so it is the move that ended it: at 90
  // degrees perpendicular was the choice, and it was switched off for lines.
  EXPECT_FALSE(assist.IsEngaged());
}

TEST_F(DragAssistTest, FinishedElementGetsTheChosenRelationship) {
  const struct {
    double degrees;
    InferenceClass made;
  } cases[] = {{10, InferenceClass::kTangent}, {80, InferenceClass::kPerpendicular}};
  SkRelationPrefs prefs;
  // This has to come before the assist is made, because the assist reads the flags at
  // construction.
  ASSERT_EQ(prefs.SetInferFlag(11, 1), S_OK);  // perpendicular is not inferred by default
  for (const auto& c : cases) {
    SCOPED_TRACE(c.degrees);
    SkSMHelper helper;
    SkDragAssist assist;
    BeginAtBaseEnd(assist);
    const Point2d cursor = Towards(c.degrees);
    // This is the element being drawn, from the anchor to the cursor. It is passed to the move so
    // that its relation to the base line can be registered with the helper.
    auto placed = FileLine({100, 0}, cursor);
    ASSERT_EQ(assist.OnMouseMove(&helper, cursor.x, cursor.y, placed.Get(), kTolerance), S_OK);
    ComPtr<IUnknown> relationship;
    // The helper must be the one used in the move, since the relations registered there decide
    // what is made: 10 degrees lies under the limit of 45 and gives tangent, 80 degrees lies over
    // it and gives perpendicular.
    ASSERT_EQ(assist.CreateRelationship(application_->view().Unknown(), &helper, relationship.Out()), S_OK);
    const host::Relationship* made = Made(relationship.Get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->kind().classId, ClassOf(c.made));
    ASSERT_EQ(made->operands().size(), 2u);
  }
}

TEST_F(DragAssistTest, BackAtTheStartTheDirectionIsDecidedAnew) {
  SkSMHelper helper;
  SkDragAssist assist;
  BeginAtBaseEnd(assist);
  Point2d cursor = Towards(0);
  auto placed = FileLine({100, 0}, cursor);
  ASSERT_EQ(assist.OnMouseMove(&helper, cursor.x, cursor.y, placed.Get(), kTolerance), S_OK);
  EXPECT_EQ(assist.direction(), SkDragAssist::kTangent);
  // Registered relations hold the choice while the drag goes on.
  cursor = Towards(90);
  ASSERT_EQ(assist.OnMouseMove(&helper, cursor.x, cursor.y, placed.Get(), kTolerance), S_OK);
  // At 90 degrees a new drag would give perpendicular. The tangent chosen at 0 degrees stays
  // because the first move registered it for the placed line.
  EXPECT_EQ(assist.direction(), SkDragAssist::kTangent);

  // The point (101, 0.5) lies about 1.12 from the anchor, inside the tolerance of 2, so the choice
  // is dropped.
  ASSERT_EQ(assist.OnMouseMove(&helper, 101, 0.5, placed.Get(), kTolerance), S_OK);
  EXPECT_EQ(assist.direction(), SkDragAssist::kUndecided);
  ComPtr<IUnknown> relationship;
  // With nothing registered the call still succeeds and leaves the result empty.
  ASSERT_EQ(assist.CreateRelationship(application_->view().Unknown(), &helper, relationship.Out()), S_OK);
  EXPECT_FALSE(relationship);  // the engine relations went with the return

  // The cursor is still the one at 90 degrees that had no effect before the return. Now that the
  // old relation is gone, it decides.
  ASSERT_EQ(assist.OnMouseMove(&helper, cursor.x, cursor.y, placed.Get(), kTolerance), S_OK);
  EXPECT_EQ(assist.direction(), SkDragAssist::kPerpendicular);
}

TEST_F(DragAssistTest, InferredButNotRememberedMakesNoRelationship) {
  SkRelationPrefs prefs;
  // The flag is cleared before the assist is made, or the assist would still hold the old setting.
  ASSERT_EQ(prefs.SetRememberFlag(14, 0), S_OK);
  SkSMHelper helper;
  SkDragAssist assist;  // reads the flags when made
  BeginAtBaseEnd(assist);
  const Point2d cursor = Towards(0);
  auto placed = FileLine({100, 0}, cursor);
  ASSERT_EQ(assist.OnMouseMove(&helper, cursor.x, cursor.y, placed.Get(), kTolerance), S_OK);
  // The direction is still chosen and can be shown during the drag. The cleared flag takes effect
  // when the relationship would be made, which gives S_OK and no object.
  EXPECT_EQ(assist.direction(), SkDragAssist::kTangent);
  ComPtr<IUnknown> relationship;
  ASSERT_EQ(assist.CreateRelationship(application_->view().Unknown(), &helper, relationship.Out()), S_OK);
  EXPECT_FALSE(relationship);
}

TEST_F(DragAssistTest, ResetForgetsTheAnchor) {
  SkDragAssist assist;
  BeginAtBaseEnd(assist);
  assist.Reset();
  EXPECT_FALSE(assist.IsEngaged());
  // The direction goes back to undecided, as after a return to the start, but here the anchor is
  // dropped too and another Begin is needed to engage.
  EXPECT_EQ(assist.direction(), SkDragAssist::kUndecided);
  IUnknown* anchor = nullptr;
  assist.GetAnchorElement(&anchor);
  EXPECT_EQ(anchor, nullptr);
}

}  // namespace
