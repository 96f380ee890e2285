// What the engine infers at the cursor: key points, alignments, tangent and
// perpendicular points from a line's fixed end, the classes the user turned
// off, Alt mode, and never more than two results.
#include "tests/host/inference_fixture.h"

#include <cmath>

#include "host/vecmath/tolerance.h"
#include "platform/win32/input.h"
#include "platform/win32/messages.h"

namespace inference_test {
namespace {

using host::InferenceClass;

// Drives the inference engine through a fixture: each test draws a few elements, enables relation
// classes, then places the cursor with InferAt or drags a line's end with Drag followed by MoveTo.
// The relations come back in ranked slots. The snapped position is read from callback_ after
// InferAt, and from the dragged line's own key point after MoveTo. The engine keeps key points,
// finished elements and settings between calls, so the order of calls within a test is part of
// what it checks. Cursor offsets are multiples of kPixel, while the geometry is in drawing units.
constexpr double kTolerance = 1e-9;

TEST_F(InferenceTest, ACursorTwoPixelsFromALineEndSnapsOntoIt) {
  EnableAll();
  auto line = Line({10.0, 10.0}, {30.0, 10.0});
  const Inferred inferred = InferAt({30.0 + 2 * kPixel, 10.0});
  // At least one, because a second relation may accompany the key point; only the first slot's
  // rank is fixed here.
  ASSERT_GE(inferred.count(), 1);
  EXPECT_EQ(inferred.inference(0), InferenceClass::kKeyPoint);
  EXPECT_EQ(inferred.relation(0)->relationshipClass->typeCode, 2);
  EXPECT_EQ(inferred.relation(0)->target.element.Get(), line.Get());
  // Key points are numbered from 0 in the order the line was given, so 1 is the end at (30, 10).
  EXPECT_EQ(inferred.relation(0)->target.keyPoint, 1);
  EXPECT_EQ(callback_->calls, 1);
  EXPECT_NEAR(callback_->last.x, 30.0, kTolerance);
  EXPECT_NEAR(callback_->last.y, 10.0, kTolerance);
}

// The cursor is 5 pixels off along both axes, about 7.1 pixels from the end, and also 5 pixels off
// its horizontal and vertical guides.
TEST_F(InferenceTest, ACursorOutsideTheZoneFindsNothing) {
  EnableAll();
  Line({10.0, 10.0}, {30.0, 10.0});
  const Inferred inferred = InferAt({30.0 + 5 * kPixel, 10.0 + 5 * kPixel});
  EXPECT_EQ(inferred.count(), 0);
  EXPECT_EQ(callback_->calls, 0) << "the point is left where the pointer put it";
}

TEST_F(InferenceTest, ACursorLevelWithAnEndPointReportsHorizontalAlignment) {
  EnableAll();
  auto line = Line({10.0, 10.0}, {30.0, 10.0});
  // Noting the element makes its key points available for alignment without the cursor first
  // passing over them.
  ASSERT_EQ(engine_->NoteFinishedElement(line.Get()), S_OK);
  const Inferred inferred = InferAt({50.0, 10.0 + 2 * kPixel});
  ASSERT_EQ(inferred.count(), 1);
  EXPECT_EQ(inferred.inference(0), InferenceClass::kLevel);
  // Both ends lie at y = 10 and would give the same guide, so distance decides: 20 units to (30,
  // 10) against 40 to (10, 10).
  EXPECT_EQ(inferred.relation(0)->target.keyPoint, 1) << "the nearer end point is (30, 10)";
  // Alignment corrects only the coordinate it constrains: y drops to 10 while x stays where the
  // cursor was.
  EXPECT_NEAR(callback_->last.x, 50.0, kTolerance);
  EXPECT_NEAR(callback_->last.y, 10.0, kTolerance);

  RelationDisplayInfo info{};
  info.tag = kRelationDisplayInfoTag;
  ASSERT_EQ(inferred.first->GetDisplayInfo(&info), S_OK);
  EXPECT_EQ(info.glyphId, host::RelationshipClassOf(InferenceClass::kLevel).glyphId);
  EXPECT_EQ(info.relatedElement, line.Get());
  ASSERT_EQ(info.lineCount, 1) << "a guide from the key point to the cursor";
  EXPECT_NEAR(info.lines[0].origin.y, 10.0, kTolerance);
  EXPECT_EQ(inferred.first->FreeDisplayInfo(&info), S_OK);
  EXPECT_EQ(info.relatedElement, nullptr);
  // The caller has to set the tag before the call; a zeroed structure is refused.
  RelationDisplayInfo untagged{};
  EXPECT_EQ(inferred.first->GetDisplayInfo(&untagged), E_INVALIDARG);
}

TEST_F(InferenceTest, KeyPointsNearTheCursorAreRememberedForAlignment) {
  EnableAll();
  Line({10.0, 10.0}, {30.0, 10.0});
  // The result is dropped on purpose. The call matters for its side effect, since it leaves (10,
  // 10) in the engine's memory for the next inference.
  InferAt({10.0, 10.0 + kPixel});  // the cursor passes the start
  const Inferred inferred = InferAt({10.0 + 2 * kPixel, 40.0});
  ASSERT_EQ(inferred.count(), 1);
  EXPECT_EQ(inferred.inference(0), InferenceClass::kPlumb);
  EXPECT_NEAR(callback_->last.x, 10.0, kTolerance);
  ASSERT_EQ(engine_->Reset(), S_OK);
  EXPECT_EQ(InferAt({10.0 + 2 * kPixel, 40.0}).count(), 0) << "a reset forgets them";
}

// The end (10, 0) offers the guide y = 0 and the start (20, 30) offers x = 20. The last cursor is
// 1 pixel from the vertical guide and 2 from the horizontal one, which sets the order of the
// results, and the point goes to where the guides meet, (20, 0).
TEST_F(InferenceTest, TwoAlignmentsMeetingNearTheCursorGiveTwoResults) {
  EnableAll();
  auto first = Line({0.0, 0.0}, {10.0, 0.0});
  auto second = Line({20.0, 30.0}, {20.0, 40.0});
  InferAt({10.0, kPixel});
  InferAt({20.0, 30.0 + kPixel});
  const Inferred inferred = InferAt({20.0 + kPixel, 2 * kPixel});
  ASSERT_EQ(inferred.count(), 2);
  EXPECT_EQ(inferred.inference(0), InferenceClass::kPlumb) << "the nearer guide comes first";
  EXPECT_EQ(inferred.inference(1), InferenceClass::kLevel);
  EXPECT_NEAR(callback_->last.x, 20.0, kTolerance);
  EXPECT_NEAR(callback_->last.y, 0.0, kTolerance);
}

TEST_F(InferenceTest, NeverMoreThanTwoResults) {
  EnableAll();
  // Many elements crowd the cursor: ends, crossings, curves and alignments.
  for (int i = 0; i < 6; ++i) {
    // All six lines have their mid point at the origin, where they also cross, and the circle
    // below passes through it too, so the first cursor has far more candidates than slots.
    auto line = Line({-5.0, 0.05 * i}, {5.0, -0.05 * i});
    ASSERT_EQ(engine_->NoteFinishedElement(line.Get()), S_OK);
  }
  Circle({0.0, 0.3}, 0.3);
  for (const Point2d cursor : {Point2d{0.0, 0.0}, Point2d{0.1, 0.1}, Point2d{-0.2, 0.05}, Point2d{5.0, 0.1}}) {
    const Inferred inferred = InferAt(cursor);
    EXPECT_LE(inferred.count(), 2);
    EXPECT_TRUE(inferred.first || !inferred.second) << "the first slot fills first";
  }
}

TEST_F(InferenceTest, DisabledClassesAreNotInferred) {
  auto line = Line({10.0, 10.0}, {30.0, 10.0});
  // Just past the end and slightly above it, about 2.2 pixels away, so both the end point and the
  // nearest point of the line are in reach.
  const Point2d nearEnd{30.0 + 2 * kPixel, 10.0 + kPixel};
  EXPECT_EQ(InferAt(nearEnd).count(), 0) << "no class is enabled after creation";
  Enable(InferenceClass::kPointOnElement);
  Inferred inferred = InferAt(nearEnd);
  ASSERT_EQ(inferred.count(), 1);
  EXPECT_EQ(inferred.inference(0), InferenceClass::kPointOnElement);
  EXPECT_NEAR(callback_->last.x, 30.0, kTolerance) << "the nearest point of the line is its end";
  // Enabling adds to the classes already on. Both now apply, and the key point takes the first
  // slot.
  Enable(InferenceClass::kKeyPoint);
  EXPECT_EQ(InferAt(nearEnd).inference(0), InferenceClass::kKeyPoint);
  ASSERT_EQ(engine_->ClearRelationClasses(), S_OK);
  EXPECT_EQ(InferAt(nearEnd).count(), 0);
  // The engine's own class id serves as a GUID that names no relation class. S_FALSE is a success
  // code, so a caller using SUCCEEDED would not notice the refusal.
  GUID unknown = host::InferenceEngine::kClassId;
  EXPECT_EQ(engine_->EnableRelationClass(unknown), S_FALSE);
}

// With only key points enabled, no alignment or point on an element can stand in for the one under
// test. Each "off" case turns other switches on, so a switch wired to the wrong kind of point
// fails.
TEST_F(InferenceTest, KeyPointSwitchesChooseEndsMidPointsAndCentres) {
  Enable(InferenceClass::kKeyPoint);
  Line({0.0, 0.0}, {20.0, 0.0});
  Circle({50.0, 50.0}, 5.0);
  struct Case {
    const char* name;
    InferenceLocateSettings settings;
    Point2d cursor;
    bool snaps;
  };
  const Case cases[] = {
      {"end point on", {4, {}, 1, 0, 0, 0}, {20.0, kPixel}, true},
      {"end point off", {4, {}, 0, 1, 1, 0}, {20.0, kPixel}, false},
      {"mid point on", {4, {}, 0, 1, 0, 0}, {10.0, kPixel}, true},
      {"mid point off", {4, {}, 1, 0, 1, 0}, {10.0, kPixel}, false},
      {"centre on", {4, {}, 0, 0, 1, 0}, {50.0, 50.0 + kPixel}, true},
      {"centre off", {4, {}, 1, 1, 0, 0}, {50.0, 50.0 + kPixel}, false},
      {"zone of 12 pixels reaches 10", {12, {}, 1, 0, 0, 0}, {20.0 + 10 * kPixel, 0.0}, true},
      {"zone of 3 pixels does not", {3, {}, 1, 0, 0, 0}, {20.0 + 10 * kPixel, 0.0}, false},
  };
  for (const Case& c : cases) {
    // Every case replaces the whole settings structure, so nothing carries over from the previous
    // one.
    ASSERT_EQ(engine_->SetLocateSettings(&c.settings), S_OK);
    EXPECT_EQ(InferAt(c.cursor).count() == 1, c.snaps) << c.name;
  }
}

TEST_F(InferenceTest, AltModeInfersNothingWhileAltIsHeld) {
  EnableAll();
  auto line = Line({10.0, 10.0}, {30.0, 10.0});
  ASSERT_EQ(engine_->NoteFinishedElement(line.Get()), S_OK);
  ASSERT_EQ(engine_->SetAltMode(1), S_OK);
  EXPECT_EQ(InferAt({30.0 + kPixel, 10.0}).inference(0), InferenceClass::kKeyPoint) << "Alt not held";
  platform::SetKeyDown(VK_MENU, true);
  EXPECT_EQ(InferAt({30.0 + kPixel, 10.0}).count(), 0) << "Alt held";
  // Alt is still down here, which shows that the key alone does nothing unless the mode is on.
  ASSERT_EQ(engine_->SetAltMode(0), S_OK);
  EXPECT_EQ(InferAt({30.0 + kPixel, 10.0}).inference(0), InferenceClass::kKeyPoint) << "Alt mode off";
  // The key state is set outside the engine, so the test releases it itself.
  platform::SetKeyDown(VK_MENU, false);
}

TEST_F(InferenceTest, ALineFromAFixedEndSnapsTangentToACircle) {
  EnableAll();
  auto circle = Circle({0.0, 0.0}, 10.0);
  auto line = Line({-30.0, 10.0}, {-29.0, 10.0}, false);
  Drag(line.Get(), 1);
  // From (-30, 10) the upper tangent touches the top of the circle at (0, 10).
  const Inferred inferred = MoveTo(line.Get(), 1, {0.2, 10.0 + kPixel});
  // The line is also horizontal at this point, but the tangent and the point on the circle already
  // fill both slots.
  ASSERT_EQ(inferred.count(), 2);
  EXPECT_EQ(inferred.inference(0), InferenceClass::kTangent);
  EXPECT_EQ(inferred.relation(0)->target.element.Get(), circle.Get());
  EXPECT_EQ(inferred.inference(1), InferenceClass::kPointOnElement);
  const Point2d end = KeyPoint(line.Get(), 1);
  EXPECT_NEAR(end.x, 0.0, 1e-9);
  EXPECT_NEAR(end.y, 10.0, 1e-9);
  EXPECT_EQ(inferred.relation(0)->dynamicOperand.element.Get(), line.Get());
  EXPECT_EQ(inferred.relation(0)->dynamicOperand.keyPoint, -1);  // tangency holds for the whole line
}

// The foot of the perpendicular from (0, 20) is (10, 10): the direction (10, -10) has a zero dot
// product with (1, 1). The target's mid point is (20, 20), too far off to compete as a key point.
TEST_F(InferenceTest, ALineFromAFixedEndSnapsPerpendicularToALine) {
  EnableAll();
  Line({0.0, 0.0}, {40.0, 40.0});
  auto line = Line({0.0, 20.0}, {1.0, 20.0}, false);
  Drag(line.Get(), 1);
  const Inferred inferred = MoveTo(line.Get(), 1, {10.0 + kPixel, 10.0 - kPixel * 2});
  ASSERT_GE(inferred.count(), 1);
  EXPECT_EQ(inferred.inference(0), InferenceClass::kPerpendicular);
  const Point2d end = KeyPoint(line.Get(), 1);
  EXPECT_NEAR(end.x, 10.0, 1e-9);
  EXPECT_NEAR(end.y, 10.0, 1e-9);
}

TEST_F(InferenceTest, ALineFromAFixedEndSnapsHorizontal) {
  EnableAll();
  auto line = Line({0.0, 0.0}, {1.0, 0.0}, false);
  Drag(line.Get(), 1);
  const Inferred inferred = MoveTo(line.Get(), 1, {25.0, 3 * kPixel});
  ASSERT_EQ(inferred.count(), 1);
  EXPECT_EQ(inferred.inference(0), InferenceClass::kHorizontalLine);
  // The relation is to a direction, not to another element, so there is no target.
  EXPECT_EQ(inferred.relation(0)->target.element.Get(), nullptr);
  EXPECT_NEAR(KeyPoint(line.Get(), 1).y, 0.0, 1e-9);
}

// The dragged line runs at about 45 degrees, so neither horizontal nor vertical applies, and any
// result could come only from the line itself.
TEST_F(InferenceTest, TheDynamicElementIsNeverItsOwnTarget) {
  EnableAll();
  auto line = Line({0.0, 0.0}, {10.0, 10.0});
  Drag(line.Get(), 1);
  EXPECT_EQ(MoveTo(line.Get(), 1, {20.0, 20.0 + 7 * kPixel}).count(), 0);
}

// Key points stay off because both lines have their mid point at the crossing, (10, 10). The
// single result shows that the crossing is not joined by a point on either line.
TEST_F(InferenceTest, TwoElementsCrossingUnderTheCursorGiveTheirCrossingPoint) {
  Enable(InferenceClass::kCrossing);
  Enable(InferenceClass::kPointOnElement);
  auto a = Line({0.0, 0.0}, {20.0, 20.0});
  auto b = Line({0.0, 20.0}, {20.0, 0.0});
  const Inferred inferred = InferAt({10.0 + kPixel, 10.0 - 2 * kPixel});
  ASSERT_EQ(inferred.count(), 1);
  EXPECT_EQ(inferred.inference(0), InferenceClass::kCrossing);
  EXPECT_EQ(inferred.relation(0)->relationshipClass->typeCode, 6);
  // Which line is the first target is left open; they only have to differ.
  EXPECT_NE(inferred.relation(0)->target.element.Get(), inferred.relation(0)->secondTarget.element.Get());
  EXPECT_NEAR(callback_->last.x, 10.0, kTolerance);
  EXPECT_NEAR(callback_->last.y, 10.0, kTolerance);
}

TEST_F(InferenceTest, ALineFromAFixedEndSnapsParallelToARememberedLine) {
  EnableAll();
  auto guide = Line({0.0, 0.0}, {30.0, 10.0});
  ASSERT_EQ(engine_->NoteFinishedElement(guide.Get()), S_OK);
  auto line = Line({0.0, 20.0}, {1.0, 20.0}, false);
  Drag(line.Get(), 1);
  // The guide's slope is 1/3, so from (0, 20) the parallel passes through (12, 24), 2 pixels below
  // the cursor. The guide itself is about 20 units lower at that x, so it is reached through the
  // engine's memory and not by nearness.
  const Inferred inferred = MoveTo(line.Get(), 1, {12.0, 24.0 + 2 * kPixel});
  ASSERT_EQ(inferred.count(), 1);
  EXPECT_EQ(inferred.inference(0), InferenceClass::kParallel);
  EXPECT_EQ(inferred.relation(0)->target.element.Get(), guide.Get());
  const Point2d end = KeyPoint(line.Get(), 1);
  // Checks the slope and not the position, as the end may settle anywhere along the parallel. The
  // fixed end has x = 0, so end.x is the whole run.
  EXPECT_NEAR((end.y - 20.0) / end.x, 1.0 / 3.0, 1e-9);
}

}  // namespace
}  // namespace inference_test
