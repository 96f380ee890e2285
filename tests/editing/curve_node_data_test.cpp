// The node data of a B-spline in its Bezier form: which control point is a
// node, the neighbouring nodes, the continuity measured at a node, the
// selection it reports, and the refusal of forms that cannot be made.
#include <gtest/gtest.h>

#include "editing/curve_node_data.h"
#include "tests/editing/bezier_curves.h"

namespace {

// Feeds small curves with known poles to CurveNodeData and checks its index arithmetic, its
// measured continuity and what it tells CurveEditState. Load builds a curve, hands it over and
// frees it, so later checks read the node data's own copy. CurveEditState is a single shared
// object, so the fixture resets it before and after each test, and the tests without the fixture
// reset it themselves. Selecting a node writes through to that shared state, which is read back
// there.
class CurveNodeDataTest : public ::testing::Test {
 protected:
  void SetUp() override { CurveEditState::Instance().Reset(); }
  void TearDown() override { CurveEditState::Instance().Reset(); }

  void Load(const std::vector<Point2d>& poles, int order, int closed = 0) {
    BspCurve2d curve = MakeBezierCurve(poles, order);
    ASSERT_EQ(nodes_.Load(curve), S_OK);
    FreeBspCurve2dData(&curve);
    // Whether the curve is closed comes from this flag and not from the poles; several closed
    // cases have ends that do not meet.
    nodes_.SetClosed(closed);
  }

  CurveNodeData nodes_;
};

// One control point and the answers expected for it. All the positions are control point indices,
// not counts of nodes.
struct NodeCase {
  const char* name;
  int order;
  int poleCount;
  int closed;
  int index;
  bool isNode;
  int nodeOf;
  int next;
  int previous;
};

TEST_F(CurveNodeDataTest, NodesHandlesAndNeighbours) {
  // Nodes sit at multiples of order - 1, so at 0, 3, 6 and 9 for a cubic with ten poles. Control
  // point 4 belongs to node 3 and 5 to node 6, and for a handle both neighbours are that node. An
  // open start gives 0 - 3 = -3, which a caller must check before using it as an index. In a
  // closed curve 9 and 0 are the same place, so the next node after 9 is 3 and the one before 0 is
  // 6.
  const NodeCase cases[] = {
      {"cubic interior node", 4, 10, 0, 3, true, 3, 6, 0},
      {"cubic handle after a node", 4, 10, 0, 4, false, 3, 3, 3},
      {"cubic handle before a node", 4, 10, 0, 5, false, 6, 6, 6},
      {"open start steps back past 0", 4, 10, 0, 0, true, 0, 3, -3},
      {"open end stays at the end", 4, 10, 0, 9, true, 9, 9, 6},
      {"closed end steps over the seam", 4, 10, 1, 9, true, 9, 3, 6},
      {"closed start steps back to the node before the seam", 4, 10, 1, 0, true, 0, 3, 6},
      {"quadratic: every second pole", 3, 7, 0, 2, true, 2, 4, 0},
      {"quadratic inner pole belongs to the node before", 3, 7, 0, 3, false, 2, 2, 2},
      {"order 2: every pole a node", 2, 5, 0, 1, true, 1, 2, 0},
      {"order 2 closed wraps at the seam", 2, 5, 1, 4, true, 4, 1, 3},
  };
  for (const NodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Point2d> poles;
    for (int i = 0; i < c.poleCount; ++i) poles.push_back({10.0 * i, (i % 2) * 5.0});
    Load(poles, c.order, c.closed);
    EXPECT_EQ(nodes_.IsNode(c.index), c.isNode);
    EXPECT_EQ(nodes_.NodeOf(c.index), c.nodeOf);
    EXPECT_EQ(nodes_.NextNode(c.index), c.next);
    EXPECT_EQ(nodes_.PreviousNode(c.index), c.previous);
  }
}

// The two handles around the node at (30, 0): before is control point 2 and after is control point
// 4.
struct ContinuityCase {
  const char* name;
  Point2d before;
  Point2d after;
  int expected;
};

TEST_F(CurveNodeDataTest, ContinuityIsTheAngleAndTheLengthsOfTheTwoHandles) {
  // Degrees turned into radians; the two angles lie on either side of the half-degree limit.
  const double kink = 5.0 * 0.017453292519943295;
  const double slight = 0.3 * 0.017453292519943295;
  // Direction is judged first, then length. Handles of 10 and 10 are smooth, 10 and 15 only
  // tangent. A zero-length handle has no direction to bend, but its length differs from 10, so it
  // is tangent too.
  const ContinuityCase cases[] = {
      {"collinear and equal", {20, 0}, {40, 0}, kContinuitySmooth},
      {"collinear, lengths differ", {20, 0}, {45, 0}, kContinuityTangent},
      {"bent at a right angle", {20, 0}, {30, 10}, kContinuityCorner},
      {"a 5 degree kink is a corner", {20, 0}, {30 + 10 * std::cos(kink), 10 * std::sin(kink)}, kContinuityCorner},
      {"below half a degree is straight", {20, 0}, {30 + 10 * std::cos(slight), 10 * std::sin(slight)},
       kContinuitySmooth},
      {"a zero-length handle bends nothing", {30, 0}, {40, 0}, kContinuityTangent},
  };
  for (const ContinuityCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load({{0, 0}, {10, 5}, c.before, {30, 0}, c.after, {50, 5}, {60, 0}}, 4);
    EXPECT_EQ(nodes_.ContinuityAt(3, kContinuityThresholdDegrees), c.expected);
  }
}

TEST_F(CurveNodeDataTest, OpenEndsReadTangentAndAClosedSeamIsMeasured) {
  const std::vector<Point2d> loop = {{0, 0}, {10, 0}, {20, 10}, {20, 20}, {10, 30}, {-10, 0}, {0, 0}};
  Load(loop, 4);
  // An open end has a handle on one side only, so it reads tangent without being measured,
  // although these poles would be smooth across the seam.
  EXPECT_EQ(nodes_.ContinuityAt(0, kContinuityThresholdDegrees), kContinuityTangent);
  EXPECT_EQ(nodes_.ContinuityAt(6, kContinuityThresholdDegrees), kContinuityTangent);
  nodes_.SetClosed(1);
  // From control point 5 through 0 to 1: straight and of equal length.
  EXPECT_EQ(nodes_.ContinuityAt(0, kContinuityThresholdDegrees), kContinuitySmooth);
  // Both ends of the seam are one node and must read the same.
  EXPECT_EQ(nodes_.ContinuityAt(6, kContinuityThresholdDegrees), kContinuitySmooth);
}

TEST_F(CurveNodeDataTest, TheHandlesCarryTheirNodesContinuity) {
  // Node 3 bent, node 6 straight and even, the ends tangent.
  Load({{0, 0}, {10, 10}, {20, 0}, {30, 0}, {30, 10}, {50, 10}, {60, 10}, {70, 10}, {80, 0}, {90, 0}}, 4);
  // Here 0 is smooth, 1 tangent and 2 corner. Each node's value also covers the control point on
  // either side: node 3 fills 2 to 4 and node 6 fills 5 to 7.
  const std::vector<int> expected = {1, 1, 2, 2, 2, 0, 0, 0, 1, 1};
  EXPECT_EQ(nodes_.continuity(), expected);
  // Marking a node must reach its two handles as well, or they would keep the old corner value.
  nodes_.MarkNode(3, kContinuitySmooth);
  EXPECT_EQ(nodes_.continuity()[2], kContinuitySmooth);
  EXPECT_EQ(nodes_.continuity()[4], kContinuitySmooth);
}

// Here previous and next are 0 or 1 for whether such a neighbour exists, not indices as in
// NodeCase.
struct SelectionCase {
  const char* name;
  int closed;
  int index;
  int selected;
  int previous;
  int next;
};

TEST_F(CurveNodeDataTest, SelectingANodeTellsWhichNeighboursExist) {
  const SelectionCase cases[] = {
      {"open start: no previous node", 0, 0, 0, 0, 1},
      {"open end: no next node", 0, 9, 9, 1, 0},
      {"a handle selects its node", 0, 5, 6, 1, 1},
      {"closed start", 1, 0, 0, 1, 1},
      {"closed end", 1, 9, 9, 1, 1},
  };
  for (const SelectionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Load(ThreePieceWave(), 4, c.closed);
    nodes_.SelectNode(c.index);
    CurveEditState& state = CurveEditState::Instance();
    EXPECT_EQ(nodes_.selectedNode(), c.selected);
    // The control point that was picked is kept beside its node: picking 5 selects node 6, but the
    // raw index stays 5.
    EXPECT_EQ(nodes_.rawIndex(), c.index);
    EXPECT_EQ(state.selectedNode(), c.selected);
    EXPECT_EQ(state.PreviousAvailable(), c.previous);
    EXPECT_EQ(state.NextAvailable(), c.next);
  }
}

TEST_F(CurveNodeDataTest, TheInsertedNodeNumberTurnsIntoItsControlPoint) {
  Load(ThreePieceWave(), 4);
  // Numbers count from 1, so number 3 is control point (3 - 1) * 3 = 6. Number 0 is taken as the
  // first node.
  EXPECT_EQ(nodes_.NodeIndexOfNumber(0), 0);
  EXPECT_EQ(nodes_.NodeIndexOfNumber(1), 0);
  EXPECT_EQ(nodes_.NodeIndexOfNumber(3), 6);
  // A number past the curve's nodes is its last node.
  EXPECT_EQ(nodes_.NodeIndexOfNumber(9), 9);
}

TEST_F(CurveNodeDataTest, AFormThatCannotBeMadeIsRefusedAndTheLoadedOneStays) {
  Load(ThreePieceWave(), 4);
  BspCurve2d curve = MakeBezierCurve({{0, 0}, {10, 0}, {20, 0}, {30, 0}}, 4);
  const std::uint8_t order = curve.order;
  // The curve has four poles. Order 1 leaves no degree to build pieces from, and 5 and 200 need
  // more poles than there are.
  for (const int bad : {1, 5, 200}) {
    SCOPED_TRACE(bad);
    curve.order = static_cast<std::uint8_t>(bad);
    EXPECT_EQ(nodes_.Load(curve), E_INVALIDARG);
    // A refused load must not touch the earlier wave, which still has its ten control points.
    EXPECT_TRUE(nodes_.loaded());
    EXPECT_EQ(nodes_.count(), 10);
  }
  // A pole count whose Bezier form would not fit in 32 bits.
  curve.order = 16;
  const int poles = curve.poleCount;
  // The arrays still hold only four poles, so the refusal must come from the numbers alone, before
  // any pole is read.
  curve.poleCount = 0x7FFFFFF0;
  EXPECT_EQ(nodes_.Load(curve), E_INVALIDARG);
  EXPECT_EQ(nodes_.count(), 10);
  // The true sizes go back before the curve is freed, so that its data and its counts agree again.
  curve.poleCount = poles;
  curve.order = order;
  FreeBspCurve2dData(&curve);
}

TEST_F(CurveNodeDataTest, ABsplineOfSimpleKnotsLoadsAsItsBezierPieces) {
  BspCurve2d curve = MakeSimpleKnotCurve({{0, 0}, {10, 20}, {30, 20}, {40, 0}, {60, 0}, {70, 20}});
  ASSERT_EQ(nodes_.Load(curve), S_OK);
  // Three pieces: 3 x 3 + 1 control points, each node on the curve.
  ASSERT_EQ(nodes_.count(), 10);
  // Turning six poles into ten does not count as an edit of the curve.
  EXPECT_FALSE(nodes_.changed());
  EXPECT_NEAR(nodes_.pole(0).x, 0.0, 1e-12);
  EXPECT_NEAR(nodes_.pole(9).x, 70.0, 1e-12);
  FreeBspCurve2dData(&curve);
}

TEST(CurveEditStateTest, HoldsKeepTheSelectedNodeForThreeResets) {
  struct HoldCase {
    const char* name;
    bool armed;
    int releases;
    int selected;
    int holds;
  };
  // Arming gives three holds and each release uses one up. After one release two are left, after
  // three none, and only a release that finds no hold forgets the node.
  const HoldCase cases[] = {
      {"armed, three resets keep it", true, 3, 6, 0},
      {"armed, the fourth forgets", true, 4, kNoNode, 0},
      {"not armed, the first forgets", false, 1, kNoNode, 0},
      {"armed, one reset", true, 1, 6, 2},
  };
  CurveEditState& state = CurveEditState::Instance();
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    state.Reset();
    state.SetSelectedNode(6);
    if (c.armed) state.Arm();
    for (int i = 0; i < c.releases; ++i) state.ReleaseHold();
    EXPECT_EQ(state.selectedNode(), c.selected);
    EXPECT_EQ(state.holdCount(), c.holds);
  }
  state.Reset();
}

TEST(CurveEditStateTest, NeighboursReadNoneAndStayNoneWithoutASelectedNode) {
  CurveEditState& state = CurveEditState::Instance();
  state.Reset();
  state.SetPreviousAvailable(1);
  state.SetNextAvailable(1);
  // Without a selected node the two values are dropped, not stored for later. They still read 0
  // once node 3 is selected below, so a caller has to select the node first and set the neighbours
  // afterwards.
  EXPECT_EQ(state.PreviousAvailable(), 0);
  EXPECT_EQ(state.NextAvailable(), 0);
  state.SetSelectedNode(3);
  EXPECT_EQ(state.PreviousAvailable(), 0);
  EXPECT_EQ(state.continuityMode(), kContinuityTangent);
  state.Reset();
}

}  // namespace
