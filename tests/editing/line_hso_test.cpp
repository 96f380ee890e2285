// The line handle object: body hits on selected lines only, end drags that
// keep the other end (and with Shift the angle) and connect where the
// inference snaps, body drags of the whole selection, and Alt letting go.
#include <gtest/gtest.h>

#include "editing/line_hso.h"
#include "host/relations/relations_api.h"
#include "tests/editing/hso_fixture.h"

namespace {

using LineHsoTest = HandleObjectTest<HdlSvcObjectLine2D>;

TEST_F(LineHsoTest, TheBodyOfASelectedLineIsHitAsTheWholeLine) {
  IUnknown* line = AddLine({100, 100}, {300, 100});
  // With one world unit per pixel, the point lies 3 pixels from the line, and both ends are 100
  // pixels away, far outside the intent zone, so only the body can answer.
  const HandleHit hit = HitAt({200, 103});
  EXPECT_EQ(hit.element, host::IdentityOf(line).Get());
  EXPECT_EQ(hit.keyPoint, kWholeElement);
  EXPECT_NEAR(hit.distance, 3.0, 1e-9);
}

TEST_F(LineHsoTest, OnlySelectedLinesAnswerBodyHitsAndTheNearerWins) {
  FileLine({100, 100}, {300, 100});
  EXPECT_EQ(HitAt({200, 102}).element, nullptr);
  // The farther line is added first, so the nearer one can't win by operand order. At y 102 the
  // distances are 3 and 1; the unselected line, only 2 away, stays out of it.
  IUnknown* farther = AddLine({100, 105}, {300, 105});
  IUnknown* nearer = AddLine({100, 103}, {300, 103});
  EXPECT_EQ(HitAt({200, 102}).element, host::IdentityOf(nearer).Get());
  // Here the roles swap: y 112 is 7 from the line at 105 and 9 from the one at 103. At y 113 the
  // distance is exactly 7 + 1 = 8, which no longer counts.
  EXPECT_EQ(HitAt({200, 112}).element, host::IdentityOf(farther).Get());
  // The tolerance is the intent zone and one pixel, bounds excluded.
  EXPECT_EQ(HitAt({200, 113}).element, nullptr);
}

TEST_F(LineHsoTest, AnEndDragMovesThatEndAlone) {
  IUnknown* line = AddLine({100, 100}, {200, 150});
  const HandleHit grab = HitAt({200, 150});
  ASSERT_EQ(grab.keyPoint, 1);
  Drag(grab, 0, {Pixel({200, 150}), Pixel({230, 190}), Pixel({261, 233})});
  ExpectEnds(line, {100, 100}, {261, 233});
  EXPECT_EQ(command_->dragStarted(), 0);
}

TEST_F(LineHsoTest, ShiftKeepsTheAngleOfTheDraggedLine) {
  IUnknown* line = AddLine({0, 0}, {20, 10});
  Drag(HitAt({20, 10}), kDragShift, {Pixel({20, 10}), Pixel({30, 20}), Pixel({40, 30})});
  // The end lands on the pointer's projection onto the old direction (2, 1): (40 * 2 + 30 * 1) / 5
  // = 22, giving (44, 22). The relation that holds the angle lasts only as long as the drag.
  ExpectEnds(line, {0, 0}, {44, 22});
  EXPECT_EQ(command_->angleRelationHeld(), 0);
}

TEST_F(LineHsoTest, AnEndDroppedNearAnotherEndIsConnectedToIt) {
  IUnknown* line = AddLine({100, 100}, {200, 150});
  IUnknown* other = FileLine({300, 300}, {400, 320});
  // The drop is one pixel from the other line's start; the dragged end must land exactly on (300,
  // 300), while the other line stays put.
  Drag(HitAt({100, 100}), 0, {Pixel({100, 100}), Pixel({250, 250}), Pixel({301, 300})});
  ExpectEnds(line, {300, 300}, {200, 150});
  ExpectEnds(other, {300, 300}, {400, 320});
  const auto relationships = Relationships();
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships[0]->kind().kind, host::RelationshipKind::kKeyPointConnection);
}

TEST_F(LineHsoTest, ABodyDragMovesEverySelectedLine) {
  IUnknown* first = AddLine({100, 100}, {200, 100});
  IUnknown* second = AddLine({100, 200}, {200, 250});
  IUnknown* unselected = FileLine({300, 300}, {400, 300});
  // Movement counts from the press point, not from the line: (180, 122) - (150, 102) = (30, 20),
  // so the 2 pixels between press and line don't add to the shift.
  Drag(HitAt({150, 102}), 0, {Pixel({150, 102}), Pixel({160, 110}), Pixel({180, 122})});
  ExpectEnds(first, {130, 120}, {230, 120});
  ExpectEnds(second, {130, 220}, {230, 270});
  ExpectEnds(unselected, {300, 300}, {400, 300});
}

TEST_F(LineHsoTest, AStepToTheLastPointChangesNothing) {
  IUnknown* line = AddLine({100, 100}, {200, 100});
  HandleHit grab = HitAt({150, 100});
  const ViewPoint start = Pixel({150, 100});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, start.x, start.y), S_OK);
  ASSERT_EQ(handles()->DragStep(&grab, 0, 0, start.x, start.y), S_OK);
  ExpectEnds(line, {100, 100}, {200, 100});
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, start.x, start.y), S_OK);
  ExpectEnds(line, {100, 100}, {200, 100});
}

TEST_F(LineHsoTest, AltLetsTheDraggedLineGoOfItsConnections) {
  IUnknown* line = AddLine({100, 100}, {200, 150});
  IUnknown* other = FileLine({200, 150}, {300, 100});
  ASSERT_EQ(CreateKeyPointOnRelation(line, 1, other, 0, application_->document().Unknown(), nullptr), S_OK);
  // The drop point is away from the other line's ends, so an empty list at the end shows that the
  // old connection went and no new one was made.
  Drag(HitAt({200, 150}), kDragAlt, {Pixel({200, 150}), Pixel({220, 190}), Pixel({241, 213})});
  ExpectEnds(line, {100, 100}, {241, 213});
  ExpectEnds(other, {200, 150}, {300, 100});
  EXPECT_TRUE(Relationships().empty());
}

TEST_F(LineHsoTest, ShiftWithAltKeepsTheConnections) {
  IUnknown* line = AddLine({100, 100}, {200, 150});
  IUnknown* other = FileLine({200, 150}, {300, 100});
  ASSERT_EQ(CreateKeyPointOnRelation(line, 1, other, 0, application_->document().Unknown(), nullptr), S_OK);
  HandleHit grab = HitAt({100, 100});
  const ViewPoint start = Pixel({100, 100});
  // The drag is begun by hand and left open, because the angle relation can be seen only before
  // the drop.
  ASSERT_EQ(handles()->BeginDrag(&grab, kDragShift | kDragAlt, 0, start.x, start.y), S_OK);
  EXPECT_EQ(Relationships().size(), 1u);
  EXPECT_EQ(command_->angleRelationHeld(), 1);
}

TEST_F(LineHsoTest, ALineThatIsNoOperandTakesNoPartInADrag) {
  AddLine({100, 100}, {200, 150});
  IUnknown* other = FileLine({300, 300}, {400, 300});
  // The hit is built by hand, since a hit test never returns an unselected line. S_FALSE is a
  // success code, so a caller must compare against S_OK to notice the refusal.
  HandleHit grab{other, kWholeElement, 0.0};
  EXPECT_EQ(handles()->BeginDrag(&grab, 0, 0, 10, 10), S_FALSE);
  EXPECT_EQ(command_->dragStarted(), 0);
}

}  // namespace
