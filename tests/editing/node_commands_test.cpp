// The node commands: an insertion keeps the curve's shape and selects the
// new node; a deletion joins two pieces, refuses a curve of two pieces, and
// both pass over selected elements that are not curves and ignore a click
// away from the curve.
#include <gtest/gtest.h>

#include "editing/node_commands.h"
#include "framework/create/create_elements.h"
#include "framework/locate/view_conversions.h"
#include "host/curves2d/bspline_basis.h"
#include "host/elements/iz_bspline_curve2d.h"
#include "host/zengine/view.h"
#include "platform/win32/messages.h"
#include "tests/editing/bezier_curves.h"
#include "tests/editing/filed_line.h"
#include "tests/framework/command_fixture.h"

namespace {

// Node 1 at (100, 200), the others 30 apart to its right.
std::vector<Point2d> Pieces(int count) {
  // Nodes sit at every third point of the list: x = 100, 130, 160 and 190 at indexes 0, 3, 6 and 9
  // for three pieces.
  std::vector<Point2d> wave = Shifted(ThreePieceWave(), {100, 200});
  // Neighbouring cubic pieces share an end point, so two pieces take 7 points and three take 10.
  wave.resize(static_cast<std::size_t>(3 * count + 1));
  return wave;
}

// Each test runs one command on selected curves. The edit state is a singleton that outlives the
// fixture, so it is reset on both sides of a test; otherwise a node selected by one test would
// show up in the next.
template <class Command>
class NodeCommandTest : public CommandTest<Command> {
 protected:
  NodeCommandTest() : CommandTest<Command>("NodeCommand") {}

  void SetUp() override {
    CurveEditState::Instance().Reset();
    CommandTest<Command>::SetUp();
  }
  void TearDown() override {
    // The element references go before the base class takes down what the test ran in.
    elements_.clear();
    CommandTest<Command>::TearDown();
    CurveEditState::Instance().Reset();
  }

  // The returned pointer is borrowed: elements_ adopts the creation reference and keeps the
  // element alive until TearDown.
  IUnknown* SelectCurve(int pieces) {
    BspCurve2d curve = MakeBezierCurve(Pieces(pieces), 4);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateBspCurve2d(nullptr, &curve, nullptr, &element, 0), S_OK);
    FreeBspCurve2dData(&curve);
    elements_.push_back(host::ComPtr<IUnknown>::Adopt(element));
    EXPECT_EQ(this->application_->view().selectSet().Add(element), S_OK);
    return element;
  }
  // Started on the selection, then one click at the world point.
  void ClickAt(Point2d world) {
    this->command_ = new Command;
    // A failed assertion inside Start only leaves Start; this wrapper stops the click as well.
    ASSERT_NO_FATAL_FAILURE(this->Start());
    ViewPoint pixel{};
    ASSERT_EQ(ConvertWorldToViewQI(this->application_->view().Unknown(), &world, &pixel), S_OK);
    this->Send(WM_MOUSEMOVE, 0, MAKELPARAM(pixel.x, pixel.y));
    this->Send(WM_LBUTTONUP, 0, MAKELPARAM(pixel.x, pixel.y));
  }
  // The caller frees the curve with FreeBspCurve2d. It stays usable after the element changes,
  // which lets a test compare before with after.
  static BspCurve2d* CurveOf(IUnknown* element) {
    BspCurve2d* curve = nullptr;
    EXPECT_EQ(host::QueryPtr<IZBSplineCurve2d>(element)->GetCurve(&curve), S_OK);
    return curve;
  }

  std::vector<host::ComPtr<IUnknown>> elements_;
  std::vector<host::ComPtr<IUnknown>> lines_;
};

using InsertNodeTest = NodeCommandTest<SkInsertNodeOnCurveCmd>;
using DeleteNodeTest = NodeCommandTest<SkDeleteNodeOnCurveCmd>;

TEST_F(InsertNodeTest, TheShapeStaysAndTheNewNodeIsSelected) {
  IUnknown* element = SelectCurve(2);
  BspCurve2d* before = CurveOf(element);
  // x = 145 lies in the second piece, between the nodes at 130 and 160. Splitting that piece turns
  // 7 poles into 10 and puts the new node at pole 6.
  ClickAt({145, 190});
  BspCurve2d* after = CurveOf(element);
  // Three pieces now, in Bezier form.
  EXPECT_EQ(after->poleCount, 10);
  for (int i = 0; i <= 20; ++i) {
    Point2d old{};
    Point2d now{};
    // The old curve runs from 0 to 2, one unit a piece, while the new one is read over its own
    // range. Equal fractions must meet, so i = 10 compares parameter 1.0 with the middle of the
    // new range.
    ASSERT_EQ(EvaluateBspCurve2d(before, i / 20.0 * 2.0, &old), 0);
    double start = 0.0;
    double end = 0.0;
    GetBspCurve2dParameterRange(after, &start, &end);
    ASSERT_EQ(EvaluateBspCurve2d(after, start + i / 20.0 * (end - start), &now), 0);
    SCOPED_TRACE(i);
    EXPECT_NEAR(GetDistancePoint2d(old, now), 0.0, 1e-9);
  }
  EXPECT_EQ(CurveEditState::Instance().selectedNode(), 6);
  EXPECT_EQ(CurveEditState::Instance().holdCount(), 3);
  FreeBspCurve2d(before);
  FreeBspCurve2d(after);
}

TEST_F(InsertNodeTest, ALineSelectedBeforeTheCurveIsPassedOver) {
  FileLineKept(&lines_, {0, 0}, {50, 0});
  ASSERT_EQ(application_->view().selectSet().Add(lines_.back().Get()), S_OK);
  IUnknown* element = SelectCurve(2);
  ClickAt({145, 190});
  BspCurve2d* after = CurveOf(element);
  EXPECT_EQ(after->poleCount, 10);
  FreeBspCurve2d(after);
}

TEST_F(InsertNodeTest, AClickAwayFromTheCurveChangesNothing) {
  IUnknown* element = SelectCurve(2);
  ClickAt({145, 260});
  BspCurve2d* after = CurveOf(element);
  EXPECT_EQ(after->poleCount, 7);
  FreeBspCurve2d(after);
}

TEST_F(DeleteNodeTest, AnInteriorNodeOfThreePiecesGoesAndItsPlaceIsSelected) {
  IUnknown* element = SelectCurve(3);
  // About 1.4 units off the node at (130, 200), so the click has to find it by tolerance.
  ClickAt({131, 201});
  BspCurve2d* after = CurveOf(element);
  EXPECT_EQ(after->poleCount, 7);
  // The node at x = 160 was pole 6 and moves down to pole 3 once the three poles of the joined
  // piece are gone.
  EXPECT_NEAR(after->poles[3].x, 160, 1e-9);
  // Node number 2 was deleted: its control point 3 is now the next node.
  EXPECT_EQ(CurveEditState::Instance().selectedNode(), 3);
  FreeBspCurve2d(after);
}

TEST_F(DeleteNodeTest, ACurveOfTwoPiecesKeepsItsNodes) {
  IUnknown* element = SelectCurve(2);
  // The same click that deletes a node from three pieces; a deletion here would leave 4 poles.
  ClickAt({131, 201});
  BspCurve2d* after = CurveOf(element);
  EXPECT_EQ(after->poleCount, 7);
  FreeBspCurve2d(after);
}

}  // namespace
