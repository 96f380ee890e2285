// A boundary related to its elements follows them at the next recompute.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/create/create_boundary.h"
#include "framework/create/create_elements.h"
#include "framework/document/assoc_helpers.h"
#include "host/application/application.h"
#include "host/curves2d/curve_memory.h"
#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "host/curves2d/typed_curve.h"
#include "host/elements/boundary_element.h"
#include "host/elements/iz_line2d.h"
#include "host/zassoc/recompute.h"
#include "platform/trace.h"

namespace {

using host::ComPtr;

// Builds a boundary from lines and arcs, moves one of them and checks where the boundary's corners
// lie after the associations are recomputed. The elements are kept in the order they were added,
// and that order is also the order of the loop, so they must be added head to tail before the
// boundary is made. A move sets the line's ends and announces the change, and the recompute then
// acts on it. The corners are read back as the start points of the loop's pieces, which makes the
// first corner belong to the first element added. The fixture owns a reference to each element and
// to the boundary and gives them back before the application shuts down.
class BoundaryRecomputeTest : public ::testing::Test {
 protected:
  void SetUp() override { application_ = host::Application::Start(); }
  void TearDown() override {
    for (IUnknown* element : elements_) element->Release();
    // Stays null when a test stops before its boundary is made.
    if (boundary_ != nullptr) boundary_->Release();
    application_->Shutdown();
  }

  IUnknown* AddLine(Point2d start, Point2d end) {
    Line2d line{};
    EXPECT_EQ(CreateLine2dFromPoints(&line, start, end), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateLine2d(nullptr, &line, nullptr, &element, 1), S_OK);
    // The reference from the creation passes to the fixture, so callers must not release the
    // pointer they get.
    elements_.push_back(element);
    return element;
  }
  IUnknown* AddArc(Point2d start, Point2d end, Point2d through) {
    Arc2d arc{};
    EXPECT_EQ(CreateArc2dThroughPoints(&arc, start, end, through), 0);
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateArc2d(nullptr, &arc, nullptr, &element, 1), S_OK);
    elements_.push_back(element);
    return element;
  }
  // One loop over every element added, each walked forward.
  void Bound(Point2d fill) {
    std::vector<TypedCurve2d> curves;
    // Owns the curves that the plain list beside it only points to, so it has to live until the
    // boundary has been created.
    std::vector<host::OwnedCurve> held;
    for (IUnknown* element : elements_) {
      // Takes just the first curve, which suits lines and arcs.
      held.push_back(std::move(host::ElementOf(element)->Curves()[0]));
      curves.push_back(held.back().get());
    }
    const std::vector<ULONG> flags(elements_.size(), 1);
    // The curves, elements and flags are parallel arrays of one length: entry i of each describes
    // the same piece of the loop.
    const BoundaryLoop loop{TypedCurve2dList{curves.data(), static_cast<std::int32_t>(curves.size()), {0, 0}},
                            elements_.data(), flags.data()};
    const BoundaryLoop* loops[] = {&loop};
    ASSERT_EQ(HCreateBoundary2d(nullptr, BoundaryLoops{loops, 1}, &fill, nullptr, &boundary_, 1), S_OK);
  }
  // The start point of every piece of the boundary's one loop.
  std::vector<Point2d> Corners() {
    TypedCurve2dList* loops = nullptr;
    EXPECT_EQ(host::QueryPtr<IZBoundary2d>(boundary_)->GetBoundaryLoops(&loops), S_OK);
    std::vector<Point2d> corners;
    // The answer is a list of lists: each entry of the outer list holds a loop, itself a list of
    // curves.
    const auto* loop = static_cast<const TypedCurve2dList*>(loops->curves[0].curve);
    for (int i = 0; i < loop->count; ++i) {
      Point2d start{};
      Point2d end{};
      EXPECT_EQ(GetTypedCurve2dEndPoints(&loop->curves[i], &start, &end), 0);
      // The end point is dropped because in a closed loop it is the start of the next piece.
      corners.push_back(start);
    }
    // The contents must go before the list itself, since they are reached through it.
    FreeTypedCurve2dList(loops);
    FreeGeom2dMemory(loops);
    return corners;
  }
  void Move(IUnknown* line, Point2d start, Point2d end) {
    const auto shape = host::QueryPtr<IZLine2d>(line);
    ASSERT_EQ(shape->SetStartPoint(start.x, start.y), S_OK);
    ASSERT_EQ(shape->SetEndPoint(end.x, end.y), S_OK);
    // Sent once, after both ends are set, so that the change announced is the finished line and
    // not one with a single end moved.
    ASSERT_EQ(NotifyAssocInterfaceChanged(line, &IZLine2d::iid), S_OK);
  }
  static void ExpectCorners(const std::vector<Point2d>& actual, const std::vector<Point2d>& expected) {
    // Stops here on a difference in length, so the loop below never indexes past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "corner " << i;
      EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "corner " << i;
    }
  }

  ComPtr<host::Application> application_;
  std::vector<IUnknown*> elements_;
  IUnknown* boundary_ = nullptr;
};

TEST_F(BoundaryRecomputeTest, TheCornersOfATriangleFollowAMovedSide) {
  AddLine({0, 0}, {10, 0});
  IUnknown* slope = AddLine({10, 0}, {0, 10});
  AddLine({0, 10}, {0, 0});
  Bound({2, 2});
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  ExpectCorners(Corners(), {{0, 0}, {10, 0}, {0, 10}});

  // The moved side no longer reaches the others: the corners go to where the lines cross.
  Move(slope, {15, 3}, {3, 15});
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  // The moved side lies on x + y = 18, which meets the bottom line at (18, 0) and the left one at
  // (0, 18). Both lines are lengthened from 10 to 18 to reach it.
  ExpectCorners(Corners(), {{0, 0}, {18, 0}, {0, 18}});
}

TEST_F(BoundaryRecomputeTest, AnArcPieceIsCutWhereTheMovedDiameterNowCrossesItsCircle) {
  IUnknown* diameter = AddLine({20, 0}, {40, 0});
  // Runs from the diameter's end back to its start over the top: the upper half of the circle of
  // radius 10 around (30, 0).
  AddArc({40, 0}, {20, 0}, {30, 10});
  Bound({30, 5});
  Move(diameter, {20, 5}, {40, 5});
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  // At height 5 the circle is sqrt(100 - 25), about 8.66, to each side of its centre. The line
  // from 20 to 40 is thus trimmed to about 21.34 and 38.66.
  const double half = std::sqrt(75.0);
  ExpectCorners(Corners(), {{30 - half, 5}, {30 + half, 5}});
  // Both arcs between the two crossings have the same corners, so the range has to tell them
  // apart: the upper one reaches y = 10, the lower one would stop at 5.
  auto* element = static_cast<host::BoundaryElement*>(host::ElementOf(boundary_));
  EXPECT_NEAR(element->Range().high.y, 10.0, 1e-9);  // the part above the new diameter is kept
}

TEST_F(BoundaryRecomputeTest, ALoopThatNoLongerClosesKeepsTheBoundaryAsItWas) {
  AddLine({0, 0}, {10, 0});
  IUnknown* slope = AddLine({10, 0}, {0, 10});
  AddLine({0, 10}, {0, 0});
  Bound({2, 2});
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  // Starts after the first recompute, so the message found below can only come from the move that
  // follows.
  platform::TraceRecorder trace;
  Move(slope, {1, 5}, {9, 5});  // parallel to the bottom side: they never cross
  // A loop that can't be closed isn't reported through the result; the trace is where it shows.
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  ExpectCorners(Corners(), {{0, 0}, {10, 0}, {0, 10}});
  bool traced = false;
  for (const platform::TraceEvent& event : trace.events()) {
    traced = traced || event.text.find("boundary kept as it was") != std::string::npos;
  }
  EXPECT_TRUE(traced);
}

}  // namespace
