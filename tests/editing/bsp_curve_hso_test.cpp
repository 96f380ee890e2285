// The B-spline handle object: the node a pick selects and the marks it
// shows, handle drags under each continuity mode, node and seam drags, the
// open request, the curve ribbon's buttons, and a curve nobody edits left
// exactly as it was.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/bsp_curve_hso.h"
#include "host/curves2d/bspline_basis.h"
#include "host/curves2d/curve_project.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "tests/editing/bezier_curves.h"
#include "tests/editing/hso_fixture.h"

namespace {

// Nodes at 100, 130, 160, 190 on y = 200, each smooth.
std::vector<Point2d> Wave() { return Shifted(ThreePieceWave(), {100, 200}); }

// Two pieces round a loop, its seam at (100, 100) straight and even.
std::vector<Point2d> Loop() {
  // Seven poles of order 4 make two pieces with nodes 0, 3 and 6. Nodes 0 and 6 are the same
  // point, so the seam has two indices, with handle 1 on one side and handle 5 on the other.
  return {{100, 100}, {110, 100}, {120, 110}, {120, 120}, {110, 130}, {90, 100}, {100, 100}};
}

// Runs the B-spline handle object on curves in Bezier form, where each third pole is a node and
// the poles beside it are its handles. The selected node and the continuity mode live in
// CurveEditState, which the handle object and the ribbon commands share, so tests both set and
// inspect it there.
class BspCurveHsoTest : public HandleObjectTest<HdlSvcObjectBspCurve2D> {
 protected:
  void SetUp() override {
    // The edit state is a single shared instance, so a node or mode left by an earlier test would
    // otherwise carry over into this one.
    CurveEditState::Instance().Reset();
    HandleObjectTest::SetUp();
  }
  void TearDown() override {
    // The base goes first, so that anything its teardown changes in the edit state is wiped as
    // well.
    HandleObjectTest::TearDown();
    CurveEditState::Instance().Reset();
  }

  // Takes over the curve's data and frees it. The struct is passed by value, so the caller's copy
  // is left with dangling pointers and must not be used or freed afterwards.
  IUnknown* FileCurve(BspCurve2d curve) {
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateBspCurve2d(nullptr, &curve, nullptr, &element, 0), S_OK);
    FreeBspCurve2dData(&curve);
    return Keep(element);
  }
  // Selected as the select tool selects it: picked at a point.
  IUnknown* SelectAt(IUnknown* element, Point2d pick) {
    const ViewPoint pixel = Pixel(pick);
    const LONG pair[2] = {pixel.x, pixel.y};
    EXPECT_EQ(handles()->AddOperand(element, pair), S_OK);
    EXPECT_EQ(handles()->RefreshAllOperands(), S_OK);
    return element;
  }
  // Picked, then the mode set as the curve ribbon sets it.
  IUnknown* AddWave(int mode, Point2d pick) {
    // The mode has to be set after the pick, because picking a node replaces the mode with that
    // node's own continuity. The second refresh then brings the operand in line with the new mode.
    IUnknown* curve = SelectAt(FileCurve(MakeBezierCurve(Wave(), 4)), pick);
    CurveEditState::Instance().SetContinuityMode(mode);
    EXPECT_EQ(handles()->RefreshAllOperands(), S_OK);
    return curve;
  }
  static std::vector<Point2d> Poles(IUnknown* element) {
    BspCurve2d* curve = nullptr;
    EXPECT_EQ(host::QueryPtr<IZBSplineCurve2d>(element)->GetCurve(&curve), S_OK);
    // The poles are copied out before the curve is freed, as GetCurve hands its caller a curve to
    // release.
    std::vector<Point2d> poles(curve->poles, curve->poles + curve->poleCount);
    FreeBspCurve2d(curve);
    return poles;
  }
  static void ExpectPole(IUnknown* element, int index, Point2d expected) {
    SCOPED_TRACE(index);
    const std::vector<Point2d> poles = Poles(element);
    // Stops before the indexing below if an edit left the curve with fewer poles.
    ASSERT_LT(static_cast<std::size_t>(index), poles.size());
    EXPECT_NEAR(poles[static_cast<std::size_t>(index)].x, expected.x, 1e-9);
    EXPECT_NEAR(poles[static_cast<std::size_t>(index)].y, expected.y, 1e-9);
  }
  // Builds the hit by hand, with the pole index as the key point, so a drag does not depend on
  // what a pick would find. The first path point is the press and the last one the release.
  void DragPole(IUnknown* element, LONG index, const std::vector<Point2d>& path, LONG flags = 0) {
    std::vector<ViewPoint> pixels;
    for (const Point2d& point : path) pixels.push_back(Pixel(point));
    Drag(HandleHit{element, index, 0.0}, flags, pixels);
  }
  // Looks at the first operand, so at least one curve must be selected.
  const std::vector<KeyPointRecord>& Records() { return command_->store().operands().front().records; }
};

TEST_F(BspCurveHsoTest, APickSelectsTheNearestNodeWhoseHandlesAloneAreShownLinked) {
  AddWave(kContinuityTangent, {131, 203});
  EXPECT_EQ(CurveEditState::Instance().selectedNode(), 3);
  const std::vector<KeyPointRecord>& records = Records();
  ASSERT_EQ(records.size(), 10u);
  // Node 3 is selected, so poles 2 to 4 get the plain mark, and handles 2 and 4 are linked to pole
  // 3. The other nodes 0, 6 and 9 show the whole-element mark, and the remaining handles are
  // hidden.
  for (int j = 0; j < 10; ++j) {
    SCOPED_TRACE(j);
    const KeyPointRecord& record = records[static_cast<std::size_t>(j)];
    const bool ofSelected = j >= 2 && j <= 4;
    const bool node = j % 3 == 0;
    EXPECT_EQ(record.kind, ofSelected ? 0 : (node ? kKeyPointMarkWhole : kKeyPointMarkHidden));
    EXPECT_EQ(record.related[0], ofSelected && !node ? 3 : -1);
  }
  // A filled node mark is still a control point to grab, not the body.
  const HandleHit hit = HitAt({160, 200});
  EXPECT_EQ(hit.keyPoint, 6);
}

TEST_F(BspCurveHsoTest, WithHandlesHiddenACurveAddsNothingToTheHandleRange) {
  ASSERT_EQ(handles()->SetMode(0), S_OK);
  SelectAt(FileCurve(MakeBezierCurve(Wave(), 4)), {130, 200});
  ASSERT_EQ(handles()->RefreshAllOperands(), S_OK);
  EXPECT_TRUE(Records().empty());
  EXPECT_TRUE(IsHandleRangeEmpty(command_->overallRange()));
}

TEST_F(BspCurveHsoTest, APickedNodeTakesItsOwnContinuityAsTheMode) {
  std::vector<Point2d> poles = Wave();
  // Moves the handle after node 3 out of line with the one before it, which stays at (120, 210),
  // so the node is a corner.
  poles[4] = {130, 190};
  SelectAt(FileCurve(MakeBezierCurve(poles, 4)), {130, 200});
  EXPECT_EQ(CurveEditState::Instance().continuityMode(), kContinuityCorner);
}

TEST_F(BspCurveHsoTest, ACurveSelectedHoveredAndLetGoKeepsItsPolesAndKnots) {
  // Six poles give two interior knots, 1/3 and 2/3, each single. Rewriting the curve in Bezier
  // form would repeat them and add poles, which the count checks below would notice.
  BspCurve2d original = MakeSimpleKnotCurve({{100, 100}, {110, 120}, {130, 120}, {140, 100}, {160, 100}, {170, 120}});
  BspCurve2d copy{};
  // The reference copy must be made first, since FileCurve frees the data of the original.
  ASSERT_EQ(CopyBspCurve2dData(&original, &copy), 0);
  IUnknown* curve = SelectAt(FileCurve(original), {140, 100});
  for (const Point2d at : {Point2d{140, 100}, Point2d{150, 104}, Point2d{300, 300}}) HitAt(at);
  ASSERT_EQ(handles()->DrawHandles(), S_OK);
  ASSERT_EQ(handles()->RemoveAllOperands(), S_OK);
  BspCurve2d* kept = nullptr;
  ASSERT_EQ(host::QueryPtr<IZBSplineCurve2d>(curve)->GetCurve(&kept), S_OK);
  ASSERT_EQ(kept->poleCount, copy.poleCount);
  ASSERT_EQ(kept->knotCount, copy.knotCount);
  for (int i = 0; i < copy.poleCount; ++i) {
    // Compared for exact equality, because a curve nobody edits must not be written back even with
    // rounding differences.
    EXPECT_EQ(kept->poles[i].x, copy.poles[i].x);
    EXPECT_EQ(kept->poles[i].y, copy.poles[i].y);
  }
  for (int i = 0; i < copy.knotCount; ++i) EXPECT_EQ(kept->knots[i], copy.knots[i]);
  FreeBspCurve2d(kept);
  FreeBspCurve2dData(&copy);
}

TEST_F(BspCurveHsoTest, AHandleDragBringsTheOppositeHandleIntoTheMode) {
  struct ModeCase {
    const char* name;
    int mode;
    Point2d opposite;
  };
  // Node 3 at (130, 200), its handles at (120, 210) and (140, 190); handle 4 goes to (150, 200).
  const ModeCase cases[] = {
      {"smooth mirrors it", kContinuitySmooth, {110, 200}},
      {"tangent turns it and keeps its length, to the pixel", kContinuityTangent, {116, 200}},
      {"corner leaves it", kContinuityCorner, {120, 210}},
  };
  // The dragged handle ends 20 to the right of the node, so smooth puts the opposite one 20 to the
  // left. Tangent keeps its length of sqrt(200), about 14.14, which gives x = 115.86 and rounds to
  // 116.
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(handles()->RemoveAllOperands(), S_OK);
    IUnknown* curve = AddWave(c.mode, {130, 200});
    DragPole(curve, 4, {{140, 190}, {145, 195}, {150, 200}});
    ExpectPole(curve, 4, {150, 200});
    ExpectPole(curve, 2, c.opposite);
    ExpectPole(curve, 3, {130, 200});
  }
}

TEST_F(BspCurveHsoTest, ShiftLowersTheModeOncePerPress) {
  IUnknown* curve = AddWave(kContinuityCorner, {130, 200});
  const HandleHit grab{curve, 4, 0.0};
  const ViewPoint start = Pixel({140, 190});
  ASSERT_EQ(handles()->BeginDrag(const_cast<HandleHit*>(&grab), 0, 0, start.x, start.y), S_OK);
  const auto step = [&](Point2d to, LONG flags) {
    HandleHit hit = grab;
    const ViewPoint at = Pixel(to);
    ASSERT_EQ(handles()->DragStep(&hit, flags, 0, at.x, at.y), S_OK);
  };
  // The mode drops from corner to tangent on the first step with Shift down and stays there while
  // Shift is held.
  step({141, 190}, kDragShift);
  EXPECT_EQ(CurveEditState::Instance().continuityMode(), kContinuityTangent);
  step({142, 190}, kDragShift);
  EXPECT_EQ(CurveEditState::Instance().continuityMode(), kContinuityTangent);
  // A step without Shift ends the press, so the next one with it lowers the mode again.
  step({143, 190}, 0);
  step({144, 190}, kDragShift);
  EXPECT_EQ(CurveEditState::Instance().continuityMode(), kContinuitySmooth);
  step({145, 190}, 0);
  // Smooth is the lowest mode, and a further press leaves it there.
  step({146, 190}, kDragShift);
  EXPECT_EQ(CurveEditState::Instance().continuityMode(), kContinuitySmooth);
  HandleHit hit = grab;
  const ViewPoint end = Pixel({146, 190});
  ASSERT_EQ(handles()->Drop(&hit, 0, 0, end.x, end.y), S_OK);
}

TEST_F(BspCurveHsoTest, ANodeMovesWithItsHandlesAndAnOpenEndWithItsOneHandle) {
  IUnknown* curve = AddWave(kContinuityTangent, {130, 200});
  // The node moves by (5, 10), and both its handles move by the same amount.
  DragPole(curve, 3, {{130, 200}, {132, 205}, {135, 210}});
  ExpectPole(curve, 3, {135, 210});
  ExpectPole(curve, 2, {125, 220});
  ExpectPole(curve, 4, {145, 200});
  // Node 0 is dragged while node 3 was the one picked. It has a single handle, pole 1, which moves
  // by (-10, -5) with it, and the far end at pole 9 stays put because the curve is open.
  DragPole(curve, 0, {{100, 200}, {95, 198}, {90, 195}});
  ExpectPole(curve, 0, {90, 195});
  ExpectPole(curve, 1, {100, 205});
  ExpectPole(curve, 9, {190, 200});
}

TEST_F(BspCurveHsoTest, TheSeamOfAClosedCurveMovesBothEndsAndBothHandles) {
  IUnknown* curve = SelectAt(FileCurve(MakeBezierCurve(Loop(), 4)), {100, 100});
  // The grab names pole 0, yet pole 6 must follow or the loop would come apart. Handles 1 and 5
  // shift by the same (-5, -10), while node 3 keeps its place.
  DragPole(curve, 0, {{100, 100}, {98, 96}, {95, 90}});
  ExpectPole(curve, 0, {95, 90});
  ExpectPole(curve, 6, {95, 90});
  ExpectPole(curve, 1, {105, 90});
  ExpectPole(curve, 5, {85, 90});
  ExpectPole(curve, 3, {120, 120});
}

TEST_F(BspCurveHsoTest, ACornerDroppedStraightAndEvenTurnsSmooth) {
  // Node 3's handles bent at a right angle.
  std::vector<Point2d> poles = Wave();
  poles[4] = {130, 190};
  IUnknown* curve = SelectAt(FileCurve(MakeBezierCurve(poles, 4)), {130, 200});
  CurveEditState::Instance().SetContinuityMode(kContinuityCorner);
  ASSERT_EQ(handles()->RefreshAllOperands(), S_OK);
  // The release at (140, 190) is offset (10, -10) from the node, the exact opposite of handle 2 at
  // (-10, 10). The drop therefore finds the node smooth, although handle 2 was never moved.
  DragPole(curve, 4, {{130, 190}, {135, 192}, {140, 190}});
  ExpectPole(curve, 2, {120, 210});
  EXPECT_EQ(CurveEditState::Instance().continuityMode(), kContinuitySmooth);
}

TEST_F(BspCurveHsoTest, AnOpenEndDroppedOnALineEndIsConnectedToIt) {
  FileLine({60, 180}, {90, 195});
  IUnknown* curve = AddWave(kContinuityTangent, {100, 200});
  // The release point is the end of the filed line, and pole 0 is a free end of the curve, so one
  // key point connection is made.
  DragPole(curve, 0, {{100, 200}, {95, 198}, {90, 195}});
  ExpectPole(curve, 0, {90, 195});
  const auto relationships = Relationships();
  ASSERT_EQ(relationships.size(), 1u);
  EXPECT_EQ(relationships[0]->kind().kind, host::RelationshipKind::kKeyPointConnection);
}

TEST_F(BspCurveHsoTest, AnInteriorNodeDroppedOnALineEndIsNotConnected) {
  FileLine({135, 210}, {160, 260});
  IUnknown* curve = AddWave(kContinuityTangent, {130, 200});
  // The node lands exactly on the line's end as well, but lies inside the curve, so no
  // relationship results.
  DragPole(curve, 3, {{130, 200}, {132, 205}, {135, 210}});
  ExpectPole(curve, 3, {135, 210});
  EXPECT_TRUE(Relationships().empty());
}

TEST_F(BspCurveHsoTest, OpenThenAGrabOpensAClosedCurveAtThatNode) {
  IUnknown* curve = SelectAt(FileCurve(MakeBezierCurve(Loop(), 4)), {120, 120});
  ASSERT_EQ(handles()->HandleRibbonCommand(kCurveOpenButton, 0), S_OK);
  EXPECT_EQ(CurveEditState::Instance().closed(), 0);
  // Index 3 counts in the closed curve. Once opened there, that node becomes both the first and
  // the last pole, and the drag carries on with the last.
  DragPole(curve, 3, {{120, 120}, {125, 125}, {130, 130}});
  const std::vector<Point2d> poles = Poles(curve);
  // It starts at the node grabbed and its new end went with the pointer.
  EXPECT_NEAR(poles.front().x, 120, 1e-9);
  EXPECT_NEAR(poles.front().y, 120, 1e-9);
  EXPECT_NEAR(poles.back().x, 130, 1e-9);
  EXPECT_NEAR(poles.back().y, 130, 1e-9);
  BspCurve2d* written = nullptr;
  ASSERT_EQ(host::QueryPtr<IZBSplineCurve2d>(curve)->GetCurve(&written), S_OK);
  EXPECT_EQ(written->form, 1);
  FreeBspCurve2d(written);
}

TEST_F(BspCurveHsoTest, ClosedRebuildsTheCurveThroughEveryFormerNode) {
  IUnknown* curve = AddWave(kContinuityTangent, {130, 200});
  ASSERT_EQ(handles()->HandleRibbonCommand(kCurveClosedButton, 0), S_OK);
  EXPECT_EQ(CurveEditState::Instance().closed(), 1);
  BspCurve2d* closed = nullptr;
  ASSERT_EQ(host::QueryPtr<IZBSplineCurve2d>(curve)->GetCurve(&closed), S_OK);
  // The ends must coincide exactly, not just within a tolerance.
  EXPECT_EQ(GetDistancePoint2d(closed->poles[0], closed->poles[closed->poleCount - 1]), 0.0);
  // The rebuilt curve may number its poles differently, so each former node is projected on the
  // curve and compared with its foot instead of with a pole.
  for (const Point2d node : {Point2d{100, 200}, Point2d{130, 200}, Point2d{160, 200}, Point2d{190, 200}}) {
    double t = 0.0;
    Point2d foot{};
    ASSERT_EQ(ProjectPointOnBspCurve2d(closed, node, &t), 0);
    ASSERT_EQ(EvaluateBspCurve2d(closed, t, &foot), 0);
    EXPECT_NEAR(GetDistancePoint2d(foot, node), 0.0, 1e-9);
  }
  FreeBspCurve2d(closed);
}

TEST_F(BspCurveHsoTest, PreviousAndNextStepBetweenNodes) {
  IUnknown* loop = SelectAt(FileCurve(MakeBezierCurve(Loop(), 4)), {100, 100});
  // Node 6 is the far index of the seam. Next treats it as node 0 and goes on to node 3 instead of
  // stopping at the end.
  CurveEditState::Instance().SetSelectedNode(6);
  ASSERT_EQ(handles()->RefreshAllOperands(), S_OK);
  ASSERT_EQ(handles()->HandleRibbonCommand(kCurveNextNodeButton, 0), S_OK);
  EXPECT_EQ(CurveEditState::Instance().selectedNode(), 3);
  ASSERT_EQ(handles()->RemoveOperand(loop), S_OK);
  CurveEditState::Instance().SetSelectedNode(kNoNode);
  AddWave(kContinuityTangent, {100, 200});
  // An open curve does not wrap, so Previous at the first node stays on it.
  ASSERT_EQ(handles()->HandleRibbonCommand(kCurvePreviousNodeButton, 0), S_OK);
  EXPECT_EQ(CurveEditState::Instance().selectedNode(), 0);
  ASSERT_EQ(handles()->HandleRibbonCommand(kCurveNextNodeButton, 0), S_OK);
  EXPECT_EQ(CurveEditState::Instance().selectedNode(), 3);
}

TEST_F(BspCurveHsoTest, TheModeButtonsMarkTheNodeAndSmoothOrTangentMoveItsOppositeHandle) {
  std::vector<Point2d> poles = Wave();
  poles[4] = {130, 190};
  IUnknown* curve = SelectAt(FileCurve(MakeBezierCurve(poles, 4)), {130, 200});
  ASSERT_EQ(handles()->HandleRibbonCommand(kCurveCornerButton, 0), S_OK);
  EXPECT_EQ(CurveEditState::Instance().continuityMode(), kContinuityCorner);
  // Corner changes the mode and leaves the poles alone.
  ExpectPole(curve, 4, {130, 190});
  // Smooth puts pole 4 at twice the node minus pole 2: 260 - 120 = 140 and 400 - 210 = 190.
  ASSERT_EQ(handles()->HandleRibbonCommand(kCurveSmoothButton, 0), S_OK);
  EXPECT_EQ(CurveEditState::Instance().continuityMode(), kContinuitySmooth);
  // The handle before the node stays; the one after mirrors it.
  ExpectPole(curve, 2, {120, 210});
  ExpectPole(curve, 4, {140, 190});
  // A command id that matches no curve button is reported as not handled.
  EXPECT_EQ(handles()->HandleRibbonCommand(1999, 0), S_FALSE);
}

TEST_F(BspCurveHsoTest, TangentTurnsTheOppositeHandleInLineKeepingItsLength) {
  std::vector<Point2d> poles = Wave();
  poles[4] = {130, 190};
  IUnknown* curve = SelectAt(FileCurve(MakeBezierCurve(poles, 4)), {130, 200});
  // The direction is (1, -1) / sqrt(2), so a length of 10 gives offsets of about 7.07, and
  // (137.07, 192.93) rounds to (137, 193).
  ASSERT_EQ(handles()->HandleRibbonCommand(kCurveTangentButton, 0), S_OK);
  EXPECT_EQ(CurveEditState::Instance().continuityMode(), kContinuityTangent);
  ExpectPole(curve, 2, {120, 210});
  // Length 10 along (130, 200) - (120, 210), to the nearest pixel.
  ExpectPole(curve, 4, {137, 193});
}

TEST_F(BspCurveHsoTest, ANodeCommandsSelectionOutlastsThreeResets) {
  AddWave(kContinuityTangent, {130, 200});
  CurveEditState& state = CurveEditState::Instance();
  // Arming lets the selected node survive the next three resets; the fourth one clears it.
  state.Arm();
  for (int reset = 0; reset < 3; ++reset) ASSERT_EQ(command_->ResetDrag(), S_OK);
  EXPECT_EQ(state.selectedNode(), 3);
  ASSERT_EQ(command_->ResetDrag(), S_OK);
  EXPECT_EQ(state.selectedNode(), kNoNode);
}

}  // namespace
