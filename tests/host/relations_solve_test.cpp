// Each relationship kind holds in the document's geometry once it is made,
// measured independently of the solver; conflicting input is refused with
// nothing moved; a drag re-solves the elements connected to the dragged one.
#include <numbers>

#include "host/relations/document_relationships.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "tests/host/relations_fixture.h"

namespace relations_test {
namespace {

// Draws elements that mostly miss a relationship by a little, makes the relationship, and measures
// the outcome with the fixture's helpers. A Create call that returns S_OK has already solved, so
// most tests measure right after it. The later tests reach the solver by other ways: a recompute
// after an element was marked modified, or ResolveAfterDrag and ResolveDocument, whose outcome
// they inspect. Refused Create calls are told apart by their code: E_INVALIDARG for arguments that
// do not fit, RELATIONS_E_CANNOT_ADD for a relationship that cannot be met together with those
// already there.
TEST_F(RelationsTest, KeyPointConnectionPutsTheEndsTogether) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({10.5, 0.3}, {20, 5});
  ASSERT_EQ(CreateKeyPointOnRelation(a->Unknown(), 1, b->Unknown(), 0, group(), nullptr), S_OK);
  EXPECT_NEAR(GetDistancePoint2d(a->end(), b->start()), 0.0, kTight);
}

TEST_F(RelationsTest, KeyPointMeetsTheMiddleOfALine) {
  auto* a = Line({0, 0}, {10, 0});
  auto* p = Point({4, 1});
  // Key point 2 of a line is its middle, after 0 for the start and 1 for the end; a point element
  // is addressed by key point 0.
  ASSERT_EQ(CreateKeyPointOnRelation(p->Unknown(), 0, a->Unknown(), 2, group(), nullptr), S_OK);
  // The middle is worked out from the solved ends, since the solver may move the line as well as
  // the point.
  EXPECT_NEAR(GetDistancePoint2d(p->position(), {(a->start().x + a->end().x) / 2, (a->start().y + a->end().y) / 2}),
              0.0, kTight);
}

TEST_F(RelationsTest, PointOnALineAndOnACircle) {
  auto* line = Line({0, 0}, {10, 10});
  auto* circle = Circle({30, 0}, 5);
  auto* p = Point({3, 5});
  auto* q = Point({37, 1});
  ASSERT_EQ(CreatePointOnRelation(p->Unknown(), 0, line->Unknown(), group(), nullptr), S_OK);
  ASSERT_EQ(CreatePointOnRelation(q->Unknown(), 0, circle->Unknown(), group(), nullptr), S_OK);
  // The measure is to the unbounded line, so it does not ask whether the point lies between the
  // ends. The point starts about 1.41 away from it.
  EXPECT_NEAR(DistanceFromLine(line, p->position()), 0.0, kTight);
  // Before the solve the point is about 7.07 from the center of a circle of radius 5.
  EXPECT_NEAR(GetDistancePoint2d(q->position(), Center(circle)), Radius(circle), kTight);
}

TEST_F(RelationsTest, CrossingPointLiesOnBothElements) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({5, -5}, {5, 5});
  auto* p = Point({4, 1});
  // One relationship ties the point to both lines. It starts one unit off each of them, and only
  // the crossing brings both distances to zero.
  ASSERT_EQ(CreatePointOnRelationAt(p->Unknown(), 0, a->Unknown(), b->Unknown(), group(), nullptr), S_OK);
  EXPECT_NEAR(DistanceFromLine(a, p->position()), 0.0, kTight);
  EXPECT_NEAR(DistanceFromLine(b, p->position()), 0.0, kTight);
}

TEST_F(RelationsTest, HorizontalVerticalAndLevelKeyPoints) {
  auto* h = Line({0, 0}, {10, 1});
  auto* v = Line({20, 0}, {21, 10});
  auto* p = Point({0, 7});
  auto* q = Point({5, 9});
  ASSERT_EQ(CreateHorizontalRelation(h->Unknown(), group(), nullptr), S_OK);
  ASSERT_EQ(CreateVerticalRelation(v->Unknown(), group(), nullptr), S_OK);
  // The key point forms level two points of different elements, where CreateHorizontalRelation
  // takes a single line.
  ASSERT_EQ(CreateHorizontalKeyPointsRelation(p->Unknown(), 0, q->Unknown(), 0, group(), nullptr), S_OK);
  EXPECT_NEAR(h->start().y, h->end().y, kTight);
  EXPECT_NEAR(v->start().x, v->end().x, kTight);
  EXPECT_NEAR(p->position().y, q->position().y, kTight);
  auto* r = Point({30, 0});
  // `q` is already tied level with `p`, so this solve has to work on a point that another
  // relationship holds.
  ASSERT_EQ(CreateVerticalKeyPointsRelation(q->Unknown(), 0, r->Unknown(), 0, group(), nullptr), S_OK);
  EXPECT_NEAR(q->position().x, r->position().x, kTight);
}

TEST_F(RelationsTest, ParallelPerpendicularAndEqualLines) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({0, 5}, {10, 7});
  auto* c = Line({20, 0}, {22, 10});
  ASSERT_EQ(CreateParallelRelation(a->Unknown(), b->Unknown(), group(), nullptr), S_OK);
  ASSERT_EQ(CreatePerpendicularRelation(a->Unknown(), c->Unknown(), group(), nullptr), S_OK);
  ASSERT_EQ(CreateEqualRelation(a->Unknown(), c->Unknown(), group(), nullptr), S_OK);
  // Measured after all three relationships are made, so the later solves must also have kept the
  // earlier ones. With unit directions the cross product vanishes for parallel lines, whichever
  // way they point, and the dot product for perpendicular ones.
  EXPECT_NEAR(CrossVector2d(Direction(a), Direction(b)), 0.0, kTight);
  EXPECT_NEAR(DotVector2d(Direction(a), Direction(c)), 0.0, kTight);
  EXPECT_NEAR(Length(a), Length(c), kTight);
}

TEST_F(RelationsTest, TangentLineAndCircleTouch) {
  auto* line = Line({0, 0}, {20, 1});
  auto* circle = Circle({10, 6}, 4);
  ASSERT_EQ(CreateTangentRelation(line->Unknown(), circle->Unknown(), group(), nullptr), S_OK);
  // Touching means the center is one radius from the line; it starts about 5.49 away with a radius
  // of 4.
  EXPECT_NEAR(DistanceFromLine(line, Center(circle)), Radius(circle), kTight);
}

TEST_F(RelationsTest, TangentCirclesTouch) {
  auto* a = Circle({0, 0}, 5);
  auto* b = Circle({12, 0}, 5);
  ASSERT_EQ(CreateTangentRelation(a->Unknown(), b->Unknown(), group(), nullptr), S_OK);
  // The circles start side by side, 12 apart with radii adding up to 10, so contact from outside
  // is expected: the sum of the radii, not their difference.
  EXPECT_NEAR(GetDistancePoint2d(Center(a), Center(b)), Radius(a) + Radius(b), kTight);
}

TEST_F(RelationsTest, EqualAndConcentricCircles) {
  auto* a = Circle({0, 0}, 5);
  auto* b = Circle({1, 1}, 3);
  ASSERT_EQ(CreateArcPairRelation(a->Unknown(), b->Unknown(), group(), nullptr), S_OK);
  EXPECT_NEAR(GetDistancePoint2d(Center(a), Center(b)), 0.0, kTight);
  auto* c = Circle({20, 0}, 2);
  ASSERT_EQ(CreateEqualRelation(a->Unknown(), c->Unknown(), group(), nullptr), S_OK);
  // No radius is given a value, so the two are compared with each other; the solver may settle on
  // a size other than the 5 or 2 they start with.
  EXPECT_NEAR(Radius(a), Radius(c), kTight);
}

TEST_F(RelationsTest, CollinearLinesShareOneLine) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({15, 1}, {25, 2});
  ASSERT_EQ(CreateCollinearRelation(a->Unknown(), b->Unknown(), group(), nullptr), S_OK);
  // Both ends are checked because one end on the line would still leave `b` free to turn about it.
  // They start at heights 1 and 2 above `a`.
  EXPECT_NEAR(DistanceFromLine(a, b->start()), 0.0, kTight);
  EXPECT_NEAR(DistanceFromLine(a, b->end()), 0.0, kTight);
}

TEST_F(RelationsTest, SymmetricLinesMirrorInTheAxis) {
  auto* axis = Line({0, -10}, {0, 10});
  // Fixing the axis first keeps the solver from tilting or shifting it, so the mirror image can be
  // checked simply as x changing sign and y staying the same.
  ASSERT_EQ(CreateFixRelation(axis->Unknown(), -1, group(), nullptr), S_OK);
  auto* a = Line({-5, 0}, {-3, 4});
  auto* b = Line({6, 1}, {2, 5});
  ASSERT_EQ(CreateSymmetricRelation(axis->Unknown(), a->Unknown(), b->Unknown(), group(), nullptr), S_OK);
  // Start is paired with start and end with end.
  EXPECT_NEAR(a->start().x, -b->start().x, kTight);
  EXPECT_NEAR(a->start().y, b->start().y, kTight);
  EXPECT_NEAR(a->end().x, -b->end().x, kTight);
  EXPECT_NEAR(a->end().y, b->end().y, kTight);
  EXPECT_NEAR(axis->start().x, 0.0, kTight);  // fixed
}

TEST_F(RelationsTest, DrivingValuesSetLengthRadiusAndDistance) {
  auto* line = Line({0, 0}, {10, 0});
  auto* circle = Circle({30, 0}, 2);
  auto* p = Point({0, 20});
  auto* q = Point({3, 24});
  ASSERT_EQ(CreateLengthRelation(line->Unknown(), 25.0, group(), nullptr), S_OK);
  ASSERT_EQ(CreateRadiusRelation(circle->Unknown(), 7.5, group(), nullptr), S_OK);
  // The points start 5 apart, from offsets of 3 and 4, so the solve has to double the distance.
  ASSERT_EQ(CreateDistanceRelation(p->Unknown(), 0, q->Unknown(), 0, 10.0, group(), nullptr), S_OK);
  EXPECT_NEAR(Length(line), 25.0, kTight);
  EXPECT_NEAR(Radius(circle), 7.5, kTight);
  EXPECT_NEAR(GetDistancePoint2d(p->position(), q->position()), 10.0, kTight);
  // A negative length is turned down as a bad argument, not as a conflict.
  EXPECT_EQ(CreateLengthRelation(line->Unknown(), -1.0, group(), nullptr), E_INVALIDARG);
}

TEST_F(RelationsTest, ConflictIsRefusedAndNothingMoves) {
  auto* line = Line({0, 0}, {10, 3});
  ASSERT_EQ(CreateFixRelation(line->Unknown(), -1, group(), nullptr), S_OK);
  // Counted after the fix is filed, so the comparison below shows whether the refused relationship
  // was left in the document.
  const std::size_t filed = document().filed().size();
  ComPtr<IUnknown> refused;
  EXPECT_EQ(CreateHorizontalRelation(line->Unknown(), group(), refused.Out()), RELATIONS_E_CANNOT_ADD);
  EXPECT_FALSE(refused);
  EXPECT_EQ(document().filed().size(), filed);
  // The tolerance is zero on purpose: a refusal must leave the very same coordinates, not ones a
  // solver has brought back to nearly the same place.
  EXPECT_NEAR(line->end().y, 3.0, 0.0);
  EXPECT_NEAR(line->end().x, 10.0, 0.0);
}

TEST_F(RelationsTest, ContradictingValuesAreRefused) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({0, 5}, {10, 5});
  ASSERT_EQ(CreateLengthRelation(a->Unknown(), 10.0, group(), nullptr), S_OK);
  ASSERT_EQ(CreateLengthRelation(b->Unknown(), 20.0, group(), nullptr), S_OK);
  // Each length can be met alone; only equality sets 10 against 20. The lengths are then checked
  // within the tolerance because the second was itself reached by a solve.
  EXPECT_EQ(CreateEqualRelation(a->Unknown(), b->Unknown(), group(), nullptr), RELATIONS_E_CANNOT_ADD);
  EXPECT_NEAR(Length(a), 10.0, kTight);
  EXPECT_NEAR(Length(b), 20.0, kTight);
}

TEST_F(RelationsTest, ElementsThatDoNotFitAreInvalidArguments) {
  auto* circle = Circle({0, 0}, 3);
  auto* line = Line({0, 0}, {1, 0});
  EXPECT_EQ(CreateHorizontalRelation(circle->Unknown(), group(), nullptr), E_INVALIDARG);
  EXPECT_EQ(CreateRadiusRelation(line->Unknown(), 2.0, group(), nullptr), E_INVALIDARG);
  // The line would suit this relationship, so the refusal comes from the missing group.
  EXPECT_EQ(CreateHorizontalRelation(line->Unknown(), nullptr, nullptr), E_INVALIDARG);
}

TEST_F(RelationsTest, AChangedElementIsResolvedAtTheNextRecompute) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({10, 0}, {10, 10});
  ASSERT_EQ(CreateKeyPointOnRelation(a->Unknown(), 1, b->Unknown(), 0, group(), nullptr), S_OK);
  // Settles what making the relationship may have left to do, so the recompute below answers for
  // the edit alone.
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  // Pulls the joint apart: the end goes to (12, 3) while the other line still starts at (10, 0).
  // The test asks only that the ends meet again, not which line gives way.
  a->SetEndPoint(12, 3);
  ASSERT_EQ(MarkAssocObjectModified(a->Unknown(), nullptr), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_NEAR(GetDistancePoint2d(a->end(), b->start()), 0.0, kTight);
}

TEST_F(RelationsTest, DragResolvesOnlyTheConnectedElements) {
  auto* a = Line({0, 0}, {10, 0});
  auto* b = Line({10, 0}, {10, 10});
  auto* c = Line({50, 0}, {60, 0});
  auto* d = Line({60, 0}, {60, 10});
  ASSERT_EQ(CreateKeyPointOnRelation(a->Unknown(), 1, b->Unknown(), 0, group(), nullptr), S_OK);
  ASSERT_EQ(CreateKeyPointOnRelation(c->Unknown(), 1, d->Unknown(), 0, group(), nullptr), S_OK);
  // Move the unconnected pair apart by hand: a drag of `a` must leave it so.
  d->SetStartPoint(61, 0);
  // Both ends move by (1, 1), so the line is shifted whole, as by a drag, and its joint with `b`
  // opens.
  a->SetStartPoint(1, 1);
  a->SetEndPoint(11, 1);
  const host::SolveOutcome outcome = host::ResolveAfterDrag(document(), a->Unknown());
  ASSERT_TRUE(outcome.solved) << outcome.reason;
  EXPECT_NEAR(GetDistancePoint2d(b->start(), {11, 1}), 0.0, 1e-6);  // the dragged line keeps its place
  // Compared exactly: solving the second pair could have closed the gap between 60 and 61 by
  // moving this point.
  EXPECT_NEAR(d->start().x, 61.0, 0.0);
}

TEST_F(RelationsTest, ConflictQueryFindsTheRelationshipThatCannotBeMet) {
  auto* p = Point({0, 0});
  auto* q = Point({10, 0});
  auto* r = Point({5, 8});
  ComPtr<IUnknown> pr;
  ASSERT_EQ(CreateDistanceRelation(p->Unknown(), 0, q->Unknown(), 0, 10.0, group(), nullptr), S_OK);
  ASSERT_EQ(CreateDistanceRelation(q->Unknown(), 0, r->Unknown(), 0, 10.0, group(), nullptr), S_OK);
  // Kept in `pr` so its value can be changed later. Three sides of 10 form a triangle, so all
  // three distances can be met at this stage.
  ASSERT_EQ(CreateDistanceRelation(p->Unknown(), 0, r->Unknown(), 0, 10.0, group(), pr.Out()), S_OK);
  ComPtr<IUnknown> conflict;
  // The code reads the other way round here: RELATIONS_E_CANNOT_ADD means that no conflict was
  // found, and S_OK below means that one was handed out.
  EXPECT_EQ(FindRelationConflict(r->Unknown(), group(), conflict.Out()), RELATIONS_E_CANNOT_ADD);
  // Taken after the three solves, which may have moved the point from where it was drawn.
  const Point2d before = r->position();
  // A side longer than the other two together: reported, and nothing moves.
  host::RelationshipOf(pr.Get())->SetValues({30.0});
  // With 30 against 10 + 10 = 20 the triangle cannot close. The solve is called directly so that
  // its outcome and reason can be read.
  const host::SolveOutcome outcome = host::ResolveDocument(document());
  EXPECT_FALSE(outcome.solved);
  EXPECT_FALSE(outcome.reason.empty());
  EXPECT_EQ(GetDistancePoint2d(r->position(), before), 0.0);
  // Which of the three distances is handed out is left open, since each of them takes part in the
  // contradiction.
  ASSERT_EQ(FindRelationConflict(r->Unknown(), group(), conflict.Out()), S_OK);
  // Starts at 1 so that the 0 checked below must have been written by the call; S_OK says only
  // that the question was answered.
  LONG valid = 1;
  EXPECT_EQ(host::RelationshipOf(conflict.Get())->IsStillValid(&valid), S_OK);
  EXPECT_EQ(valid, 0);
}

}  // namespace
}  // namespace relations_test
