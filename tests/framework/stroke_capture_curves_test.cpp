// What a stroke gives its command: recognised curves in world coordinates,
// none for strokes that are too small or degenerate, and the size test that
// keeps slips of the hand from being placed.
#include <gtest/gtest.h>

#include "host/curves2d/ellipse2d.h"
#include "host/curves2d/line2d.h"
#include "tests/framework/stroke_capture_fixture.h"
#include "tests/framework/stroke_generator.h"

namespace {

using StrokeCaptureCurvesTest = StrokeCaptureTest;

// Points along a shape as a hand leaves them.
std::vector<ViewPoint> Traced(const std::vector<Point2d>& path) { return StrokeGenerator(7, 0.3, 0.2).Trace(path); }

TEST_F(StrokeCaptureCurvesTest, LineComesOutInWorldCoordinates) {
  // The traced points stray a little from the ideal line as a hand would, hence the tolerance of
  // 1.0 in world units below instead of an exact comparison.
  Stroke(Traced(StrokeGenerator::Segment({100, 200}, {300, 200})), kStrokeLine);
  ASSERT_EQ(CurveCount(), 1);
  RecognizedCurve curve;
  int got = 0;
  ASSERT_EQ(capture_->GetCurves(1, &curve, &got, 0), S_OK);
  ASSERT_EQ(got, 1);
  ASSERT_EQ(curve.kind, kStrokeLine);
  Point2d start{};
  Point2d end{};
  // The ends are expected in drawing order: the start lies where the stroke was pressed, at view x
  // 100, and the end where it was released, at 300.
  GetLine2dEndPoints(static_cast<const Line2d*>(curve.curve), &start, &end);
  EXPECT_NEAR(start.x, World(100, 200).x, 1.0);
  EXPECT_NEAR(start.y, World(100, 200).y, 1.0);
  EXPECT_NEAR(end.x, World(300, 200).x, 1.0);
  EXPECT_NEAR(end.y, World(300, 200).y, 1.0);
  EXPECT_EQ(capture_->HasSizeableCurve(viewUnknown()), 1);
}

TEST_F(StrokeCaptureCurvesTest, CircleComesOutInWorldCoordinates) {
  // All shapes are allowed here, so the recogniser has to choose the circle by itself; the line
  // test above asks for one kind only.
  Stroke(Traced(StrokeGenerator::Arc({200, 150}, 60, 0, 360)), kEveryShape);
  ASSERT_EQ(CurveCount(), 1);
  RecognizedCurve curve;
  int got = 0;
  ASSERT_EQ(capture_->GetCurves(1, &curve, &got, 0), S_OK);
  ASSERT_EQ(curve.kind, kStrokeCircle);
  // A circle arrives as an Ellipse2d, so the cast follows the kind checked just before. Its radius
  // is the 60 view pixels times the fixture's scale.
  const auto* circle = static_cast<const Ellipse2d*>(curve.curve);
  EXPECT_NEAR(circle->center.x, World(200, 150).x, 1.0);
  EXPECT_NEAR(circle->center.y, World(200, 150).y, 1.0);
  EXPECT_NEAR(GetRadiusEllipse2d(circle), 60 * kScale, 1.0);
}

struct SizedStroke {
  const char* name;
  std::vector<Point2d> path;  // view pixels
  int wanted;
  int kind;      // the kind recognised
  int sizeable;  // HasSizeableCurve's answer
};

class StrokeCaptureSizeTest : public StrokeCaptureTest, public ::testing::WithParamInterface<SizedStroke> {};

TEST_P(StrokeCaptureSizeTest, SmallCurvesAreNotPlaced) {
  const SizedStroke& sized = GetParam();
  std::vector<ViewPoint> points;
  // Rounds to whole pixels without adding any hand tremor, so the sizes stated in the table are
  // the sizes drawn.
  for (Point2d p : sized.path)
    points.push_back({static_cast<LONG>(std::lround(p.x)), static_cast<LONG>(std::lround(p.y))});
  Stroke(points, sized.wanted);
  // Even a stroke too small to be placed is recognised and counted. Size is a separate question,
  // answered by HasSizeableCurve.
  ASSERT_EQ(CurveCount(), 1);
  RecognizedCurve curve;
  int got = 0;
  ASSERT_EQ(capture_->GetCurves(1, &curve, &got, 0), S_OK);
  EXPECT_EQ(curve.kind, sized.kind);
  EXPECT_EQ(capture_->HasSizeableCurve(viewUnknown()), sized.sizeable);
  // The size test ends the stroke but leaves the curves for the command.
  EXPECT_EQ(CurveCount(), 1);
}

// The pairs bracket each limit. A line of 20 pixels is refused and one of 22 passes; a circle of
// radius 5, 10 pixels across, is refused and one of radius 7 passes; a rectangle 40 wide fails at
// a height of 10 and passes at 12, so its shorter side decides.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StrokeCaptureSizeTest,
    ::testing::Values(
        SizedStroke{"LineOf20Pixels", StrokeGenerator::Segment({100, 100}, {120, 100}), kStrokeLine, kStrokeLine, 0},
        SizedStroke{"TwoNeighbouringPixels", {{80, 20}, {81, 20}}, kStrokeLine, kStrokeLine, 0},
        SizedStroke{"LineOf22Pixels", StrokeGenerator::Segment({100, 100}, {122, 100}), kStrokeLine, kStrokeLine, 1},
        SizedStroke{"CircleOfRadius5", StrokeGenerator::Arc({200, 150}, 5, 0, 360), kStrokeCircle, kStrokeCircle, 0},
        SizedStroke{"CircleOfRadius7", StrokeGenerator::Arc({200, 150}, 7, 0, 360), kStrokeCircle, kStrokeCircle, 1},
        // Both sides must exceed half the 20 pixels.
        SizedStroke{"Rectangle40By10",
                    StrokeGenerator::Polyline({{100, 100}, {140, 100}, {140, 110}, {100, 110}, {100, 100}}),
                    kStrokeRectangle, kStrokeRectangle, 0},
        SizedStroke{"Rectangle40By12",
                    StrokeGenerator::Polyline({{100, 100}, {140, 100}, {140, 112}, {100, 112}, {100, 100}}),
                    kStrokeRectangle, kStrokeRectangle, 1}),
    [](const ::testing::TestParamInfo<SizedStroke>& test) { return test.param.name; });

struct DegenerateStroke {
  const char* name;
  std::vector<ViewPoint> points;  // pressed at the first, released at the last
};

class StrokeCaptureDegenerateTest : public StrokeCaptureTest, public ::testing::WithParamInterface<DegenerateStroke> {};

TEST_P(StrokeCaptureDegenerateTest, GivesNoCurve) {
  Stroke(GetParam().points, kEveryShape);
  EXPECT_EQ(CurveCount(), 0);
  EXPECT_EQ(capture_->HasSizeableCurve(viewUnknown()), 0);
  RecognizedCurve curve;
  // Starts at -1 so that the 0 expected below proves GetCurves wrote the number. Having no curves
  // is a success with nothing delivered, not a failure.
  int got = -1;
  EXPECT_EQ(capture_->GetCurves(1, &curve, &got, 0), S_OK);
  EXPECT_EQ(got, 0);
}

// The first three never leave their pixel, with none, one and three points between press and
// release. The last two cross the window's edge, one on the way out and one on the way in.
INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeCaptureDegenerateTest,
    ::testing::Values(DegenerateStroke{"AClick", {{50, 50}, {50, 50}}},
                      DegenerateStroke{"TwoIdenticalPoints", {{50, 50}, {50, 50}, {50, 50}}},
                      DegenerateStroke{"AllPointsEqual", {{80, 20}, {80, 20}, {80, 20}, {80, 20}, {80, 20}}},
                      DegenerateStroke{"LeavingTheWindow", {{300, 100}, {380, 100}, {420, 100}, {500, 100}}},
                      DegenerateStroke{"StartingOutsideTheWindow", {{-40, 100}, {20, 100}, {120, 100}}}),
    [](const ::testing::TestParamInfo<DegenerateStroke>& test) { return test.param.name; });

TEST_F(StrokeCaptureCurvesTest, NextPressFreesTheCurvesOfTheLastStroke) {
  Stroke(Traced(StrokeGenerator::Segment({100, 200}, {300, 200})), kStrokeLine);
  ASSERT_EQ(CurveCount(), 1);
  // Reset ends the stroke but keeps its curves; the next button press is what frees them. A
  // command must therefore take its curves before that press.
  capture_->Reset();
  EXPECT_EQ(CurveCount(), 1);  // the command may still take them
  ASSERT_EQ(capture_->OnButtonDown(0, 10, 10, viewUnknown(), documentUnknown()), S_OK);
  EXPECT_EQ(CurveCount(), 0);
}

TEST_F(StrokeCaptureCurvesTest, RefusesMissingOutputs) {
  RecognizedCurve curve;
  int got = 0;
  EXPECT_EQ(capture_->GetCurveCount(nullptr), E_FAIL);
  EXPECT_EQ(capture_->GetCurves(1, nullptr, &got, 0), E_FAIL);
  EXPECT_EQ(capture_->GetCurves(1, &curve, nullptr, 0), E_FAIL);
  // Room for zero curves is refused even with valid outputs, unlike an empty result, which
  // GetCurves answers with S_OK. HasSizeableCurve has no error code and answers a missing view
  // with 0.
  EXPECT_EQ(capture_->GetCurves(0, &curve, &got, 0), E_FAIL);
  EXPECT_EQ(capture_->HasSizeableCurve(nullptr), 0);
}

}  // namespace
