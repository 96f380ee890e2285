// The inference on each pointer move through the real engine: snapping to
// key points and alignments, the relations a command registers holding while
// the pointer moves, and what Reset, Alt and a missing engine leave.
#include "framework/inference/zsm_helper2d.h"

#include "host/basekit/fatal_error.h"
#include "platform/win32/messages.h"
#include "tests/framework/zsm_helper_fixture.h"

namespace {

using ZSMHelperInferenceTest = ZSMHelperFixture;

// Distance of the point from the infinite line through a and b.
double DistanceFromLine(Point2d point, Point2d a, Point2d b) {
  // The cross product of the line's direction and the vector from a to the point, divided by the
  // direction's length, gives the distance. For a (0, 0), b (10, 0) and point (3, 4) that is 40 /
  // 10 = 4. The points a and b must differ, or the division is by zero.
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  return std::abs(dx * (point.y - a.y) - dy * (point.x - a.x)) / std::hypot(dx, dy);
}

TEST_F(ZSMHelperInferenceTest, ACursorTwoPixelsFromALineEndSnapsOntoItAndConnects) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({150, 90});
  // At one world unit per pixel, (80, 52) lies two pixels above the end (80, 50). UpdateAtPoint
  // rewrites the point it is given, so MoveEnd returns the snapped position, not the raw cursor.
  const Point2d snapped = MoveEnd({80, 52});
  ExpectNear(snapped, {80, 50});
  ExpectNear(KeyPoint(dynamic_.Get(), kLineEnd), {80, 50});
  ExpectNear(helper_->lastPoint(), {80, 50});
  EXPECT_EQ(TypeCodes().first, kRelationKeyPointConnection);
}

TEST_F(ZSMHelperInferenceTest, ACursorFarFromEverythingStaysWhereItIsWithNoRelationship) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({150, 90});
  // The nearest end, (80, 50), is 40 across and 30 down from this cursor, so 50 units away and out
  // of reach of a snap.
  ExpectNear(MoveEnd({120, 20}), {120, 20});
  EXPECT_EQ(TypeCodes(), std::make_pair(ConstraintCollector::kNoRelationship, ConstraintCollector::kNoRelationship));
}

TEST_F(ZSMHelperInferenceTest, ACursorLevelWithAnEndPointAlignsHorizontally) {
  const auto line = FileLine({20, 30}, {80, 30});
  StartDynamicLine({150, 90});
  // Passing over the end point is what makes the engine offer it for alignment.
  MoveEnd({80.5, 31});
  // The cursor is 50 units right of the end point but only 1.5 above its level, so y is pulled
  // from 31.5 to 30 while x stays at 130.
  const Point2d snapped = MoveEnd({130, 31.5});
  ExpectNear(snapped, {130, 30});
  const auto codes = TypeCodes();
  // The engine may put the alignment in either slot, so the test doesn't depend on their order.
  EXPECT_TRUE(codes.first == kRelationLevel || codes.second == kRelationLevel)
      << codes.first << ", " << codes.second;
}

TEST_F(ZSMHelperInferenceTest, ALengthLockKeepsTheLengthWhileThePointerMoves) {
  StartDynamicLine({50, 50});
  LONG fix = 0;
  // With only the length locked, a solve could keep 30 by moving the start as well. Fixing the
  // start leaves the end as the only point that can move.
  ASSERT_EQ(helper_->AddRelationOn(kRelationFix, dynamic_.Get(), kLineStart, &fix), S_OK);
  LONG id = 0;
  ASSERT_EQ(helper_->AddValueRelationOn(kRelationLength, dynamic_.Get(), -1, 30.0, &id), S_OK);
  ASSERT_NE(id, 0);
  // The first three cursors lie more than 30 from the start and the last only about 2.2, so the
  // lock has to both shorten and stretch the line.
  for (const Point2d cursor : {Point2d{120, 80}, Point2d{60, 10}, Point2d{20, 60}, Point2d{51, 52}}) {
    MoveEnd(cursor);
    EXPECT_NEAR(DynamicLength(), 30.0, 1e-6) << cursor.x << ", " << cursor.y;
    ExpectNear(KeyPoint(dynamic_.Get(), kLineStart), {50, 50});
  }
  // Without the lock the end follows the cursor again.
  ASSERT_EQ(helper_->RemoveRelation(&id), S_OK);
  // RemoveRelation clears the caller's id. The fix on the start stays registered, so the next move
  // still turns about (50, 50).
  EXPECT_EQ(id, 0);
  MoveEnd({120, 80});
  ExpectNear(KeyPoint(dynamic_.Get(), kLineEnd), {120, 80});
}

TEST_F(ZSMHelperInferenceTest, ATangencyInferredAtAnArcHoldsAfterTheSolve) {
  const Point2d center{100, 50};
  const double radius = 20.0;
  const auto arc = FileArc({120, 50}, {100, 70}, {80, 50});  // the upper half
  const Point2d pivot{40, 90};
  StartDynamicLine(pivot);
  // The upper of the two points where a line from the pivot touches the circle.
  const double apart = GetDistancePoint2d(pivot, center);
  // A tangent meets the radius at a right angle, so the angle at the center between pivot and
  // touch point has cosine radius / apart. Here apart is about 72.1, base about 146.3 degrees and
  // the acos about 73.9, which puts the touch point at 72.4 degrees, near (106.0, 69.1). Adding
  // the acos instead would give the lower touch point, which is not on this arc.
  const double base = std::atan2(pivot.y - center.y, pivot.x - center.x);
  const double angle = base - std::acos(radius / apart);
  const Point2d touch{center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
  ASSERT_GT(touch.y, center.y);
  // The cursor is 1.5 units outside the circle along the radius, so the end has to be pulled in
  // for the line to become tangent.
  MoveEnd({touch.x + 1.5 * std::cos(angle), touch.y + 1.5 * std::sin(angle)});
  EXPECT_EQ(TypeCodes().first, kRelationTangent);
  // Tangency is measured on the solved element: the center must lie one radius from the line
  // through its two key points. The returned cursor alone would not show that the line was moved.
  EXPECT_NEAR(DistanceFromLine(center, KeyPoint(dynamic_.Get(), kLineStart), KeyPoint(dynamic_.Get(), kLineEnd)),
              radius, 10.0 * GetDistanceTolerance());
}

TEST_F(ZSMHelperInferenceTest, ARegisteredTangencyHoldsWhereverThePointerGoes) {
  const Point2d center{100, 50};
  const auto arc = FileArc({120, 50}, {100, 70}, {80, 50});
  StartDynamicLine({40, 90});
  LONG id = 0;
  // Key point -1 on both sides relates the curves as wholes, not particular points on them. The
  // start is not fixed here, so the check below reads both ends again after each move.
  ASSERT_EQ(helper_->AddRelationBetween(kRelationTangent, dynamic_.Get(), -1, arc.Get(), -1, &id), S_OK);
  for (const Point2d cursor : {Point2d{160, 90}, Point2d{150, 80}, Point2d{130, 95}}) {
    MoveEnd(cursor);
    EXPECT_NEAR(DistanceFromLine(center, KeyPoint(dynamic_.Get(), kLineStart), KeyPoint(dynamic_.Get(), kLineEnd)),
                20.0, 10.0 * GetDistanceTolerance())
        << cursor.x << ", " << cursor.y;
  }
}

TEST_F(ZSMHelperInferenceTest, NoMoreThanTwoTentativeRelationshipsWhereSeveralApply) {
  const auto first = FileLine({20, 20}, {60, 20});
  const auto second = FileLine({100, 70}, {140, 70});
  const auto third = FileLine({10, 90}, {30, 21});
  StartDynamicLine({180, 95});
  // Pass over three key points that then offer alignments.
  for (const Point2d over : {Point2d{60.5, 20.5}, Point2d{100.5, 70.5}, Point2d{30.5, 21.5}}) MoveEnd(over);
  // Level with two ends, plumb with a third.
  const Point2d snapped = MoveEnd({100.8, 21});
  host::ComPtr<IZInferredRelation> inferred[2];
  ASSERT_EQ(helper_->GetInferred(inferred[0].Out(), inferred[1].Out()), S_OK);
  EXPECT_TRUE(inferred[0]);
  EXPECT_TRUE(inferred[1]);
  const auto codes = TypeCodes();
  EXPECT_NE(codes.first, ConstraintCollector::kNoRelationship);
  EXPECT_NE(codes.second, ConstraintCollector::kNoRelationship);
  // Only x is checked, since either of the two level alignments could decide y.
  EXPECT_NEAR(snapped.x, 100.0, 1e-6);
}

TEST_F(ZSMHelperInferenceTest, ResetForgetsRelationshipsHighlightsAndTheElement) {
  const auto line = FileLine({20, 30}, {80, 30});
  StartDynamicLine({150, 90});
  LONG id = 0;
  ASSERT_EQ(helper_->AddRelationOn(kRelationFix, dynamic_.Get(), kLineStart, &id), S_OK);
  MoveEnd({80.5, 31});
  MoveEnd({130, 31.5});
  // This call takes pixels: (50, 70) is world (50, 30), a point on the filed line.
  ASSERT_EQ(helper_->LocateAndHighlight(view(), 50, 70), S_OK);
  ASSERT_EQ(helper_->DrawRelationshipGraphics(view()), S_OK);
  // These counts must be above zero before Reset, or the zeros checked after it would prove
  // nothing.
  ASSERT_GT(helper_->highlightCount(), 0);
  ASSERT_GT(helper_->inferenceGeometry().recordCount(), 0);

  EXPECT_EQ(helper_->Reset(), S_OK);
  host::ComPtr<IZInferredRelation> inferred[2];
  helper_->GetInferred(inferred[0].Out(), inferred[1].Out());
  EXPECT_FALSE(inferred[0]);
  EXPECT_FALSE(inferred[1]);
  EXPECT_EQ(helper_->highlightCount(), 0);
  EXPECT_EQ(helper_->candidateCount(), 0);
  EXPECT_EQ(helper_->highlightedElement(), nullptr);
  EXPECT_EQ(helper_->inferenceGeometry().recordCount(), 0);
  EXPECT_TRUE(engine().relations().empty());
  // The element is no longer moved by the pointer.
  const Point2d before = KeyPoint(dynamic_.Get(), kLineEnd);
  Point2d cursor{10, 10};
  // With no dynamic element the update still succeeds, so a caller can't tell from the result that
  // nothing was moved.
  EXPECT_EQ(helper_->UpdateAtPoint(view(), nullptr, &cursor, &collector_, kLineEnd), S_OK);
  ExpectNear(KeyPoint(dynamic_.Get(), kLineEnd), before);
}

TEST_F(ZSMHelperInferenceTest, KeyPointMinusOneMovesNothingAndTakesTheEnginesPoint) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({150, 90});
  const Point2d end = KeyPoint(dynamic_.Get(), kLineEnd);
  Point2d cursor{81, 51};
  // The cursor is snapped to (80, 50), but the dynamic line's end stays at (151, 90), where
  // StartDynamicLine put it.
  ASSERT_EQ(helper_->UpdateAtPoint(view(), nullptr, &cursor, &collector_, -1), S_OK);
  ExpectNear(cursor, {80, 50});
  ExpectNear(KeyPoint(dynamic_.Get(), kLineEnd), end);
}

TEST_F(ZSMHelperInferenceTest, AKeyPointTheElementLacksEndsTheMoveQuietly) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({150, 90});
  Point2d cursor{80, 52};
  // A line has no key point 7. The same cursor snaps when the end is moved, so the unchanged point
  // shows that the move stopped before any snap was applied.
  EXPECT_EQ(helper_->UpdateAtPoint(view(), nullptr, &cursor, &collector_, 7), S_OK);
  ExpectNear(cursor, {80, 52});
  EXPECT_EQ(TypeCodes().first, ConstraintCollector::kNoRelationship);
}

TEST_F(ZSMHelperInferenceTest, WithAltHeldAndAltInferenceOnOnlyTheRegisteredRelationsCount) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({50, 90});
  LONG id = 0;
  ASSERT_EQ(helper_->AddValueRelationOn(kRelationLength, dynamic_.Get(), -1, 30.0, &id), S_OK);
  // Both the setting and the held key are needed. The setting stays on below, and releasing the
  // key is enough to bring snapping back.
  ASSERT_EQ(helper_->SetAltInference(1), S_OK);
  platform::SetKeyDown(VK_MENU, true);
  MoveEnd({80, 62});
  EXPECT_EQ(TypeCodes().first, ConstraintCollector::kNoRelationship);
  EXPECT_NEAR(DynamicLength(), 30.0, 1e-6);
  // Released, the cursor snaps again.
  platform::SetKeyDown(VK_MENU, false);
  // The lock has to go first: (80, 50) is 50 from the start (50, 90), which a length of 30 would
  // not allow.
  ASSERT_EQ(helper_->RemoveRelation(&id), S_OK);
  ExpectNear(MoveEnd({80, 52}), {80, 50});
  EXPECT_EQ(TypeCodes().first, kRelationKeyPointConnection);
}

TEST_F(ZSMHelperInferenceTest, AFailedInferenceLeavesNoRelationshipsAndTheCollectorEmpty) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({150, 90});
  // A successful move fills the collector first, so the emptiness checked after the failure means
  // that old relationships were dropped.
  MoveEnd({80, 52});
  ASSERT_EQ(TypeCodes().first, kRelationKeyPointConnection);
  host::FailCall("IZInferenceEngine::Infer", E_UNEXPECTED);
  Point2d cursor{80, 52};
  EXPECT_EQ(helper_->UpdateAtPoint(view(), nullptr, &cursor, &collector_, kLineEnd), E_UNEXPECTED);
  EXPECT_EQ(TypeCodes().first, ConstraintCollector::kNoRelationship);
  host::ComPtr<IZInferredRelation> first;
  helper_->GetInferred(first.Out(), nullptr);
  EXPECT_FALSE(first);
}

TEST_F(ZSMHelperInferenceTest, PuttingTheKeyPointAtAPointInfersThere) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({150, 90});
  Point2d at{80.5, 51};
  LONG ok = 0;
  // Unlike a plain move, this call registers a relation in the engine while it works, and reports
  // through ok whether the point was reached.
  ASSERT_EQ(helper_->InferKeyPointAtPoint(view(), nullptr, &at, &collector_, kLineEnd, &ok), S_OK);
  EXPECT_EQ(ok, 1);
  ExpectNear(at, {80, 50});
  EXPECT_EQ(TypeCodes().first, kRelationKeyPointConnection);
  // The temporary relation is gone again.
  EXPECT_TRUE(engine().relations().empty());
}

TEST_F(ZSMHelperInferenceTest, EvaluatingSolvesTheRegisteredRelationsAndEmptiesTheCollector) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({50, 90});
  MoveEnd({80, 52});
  ASSERT_EQ(TypeCodes().first, kRelationKeyPointConnection);
  LONG id = 0;
  ASSERT_EQ(helper_->AddValueRelationOn(kRelationLength, dynamic_.Get(), -1, 25.0, &id), S_OK);
  LONG ok = 0;
  ASSERT_EQ(helper_->EvaluateRelations(nullptr, &collector_, &ok), S_OK);
  EXPECT_EQ(ok, 1);
  EXPECT_NEAR(DynamicLength(), 25.0, 1e-6);
  EXPECT_EQ(TypeCodes().first, ConstraintCollector::kNoRelationship);
}

TEST_F(ZSMHelperInferenceTest, TheDragCountNeverFallsBelowZero) {
  EXPECT_EQ(helper_->LeaveDrag(), S_OK);
  EXPECT_EQ(helper_->dragCount(), 0);
  helper_->EnterDrag();
  helper_->EnterDrag();
  helper_->LeaveDrag();
  // Two entries and one leave give 1. Had the unmatched leave at the start been counted, the
  // result would be 0.
  EXPECT_EQ(helper_->dragCount(), 1);
}

TEST_F(ZSMHelperInferenceTest, WithoutAnEngineNothingIsInferredAndTheFailureIsReported) {
  host::ClearFatalErrorReports();
  // The failure must be set before the helper is constructed, because that is when it creates its
  // engine. The fixture's own helper already has one, so a second helper is needed.
  host::FailCall("ZCoCreateInstance " + GuidToString(host::InferenceEngine::kClassId), E_FAIL);
  SkSMHelper helper;
  ASSERT_EQ(helper.engine(), nullptr);
  ASSERT_FALSE(host::FatalErrorReports().empty());
  EXPECT_EQ(host::FatalErrorReports().back().unit, "SMHELP");
  EXPECT_EQ(host::FatalErrorReports().back().line, 487);

  const auto line = FileLine({20, 50}, {80, 50});
  EXPECT_EQ(helper.SetDragKeyPoint(kLineEnd), E_FAIL);
  Point2d cursor{80, 52};
  EXPECT_EQ(helper.UpdateAtPoint(view(), nullptr, &cursor, &collector_, -1), E_FAIL);
  ExpectNear(cursor, {80, 52});
  LONG id = 5;
  // Registering without an engine returns S_OK and sets the id to 0, so callers must look at the
  // id to learn that no relation exists. It starts at 5 to show that it is written.
  EXPECT_EQ(helper.AddRelationOn(kRelationFix, line.Get(), -1, &id), S_OK);
  EXPECT_EQ(id, 0);
  EXPECT_EQ(helper.ShowIndicators(view()), S_OK);
  // Pixel (50, 50) is world (50, 50), on the filed line, yet nothing is highlighted.
  EXPECT_EQ(helper.LocateAndHighlight(view(), 50, 50), S_OK);
  EXPECT_EQ(helper.highlightCount(), 0);
  EXPECT_EQ(helper.Reset(), S_OK);
}

}  // namespace
