// A stroke dragged over the elements of a trim-family command: kept when it
// is recognised as one curve large enough to use, ended otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "host/curves2d/line2d.h"
#include "tests/framework/stroke_generator.h"
#include "tests/framework/trim_fixture.h"

namespace {

class TrimStrokeTest : public TrimTest {
 protected:
  void SetUp() override {
    TrimTest::SetUp();
    Start();
  }
  // The button goes down and the pointer moves, as a subclass's handlers
  // feed the capture; the release is ProcessStroke's.
  void DragThrough(const std::vector<ViewPoint>& points) {
    ASSERT_EQ(command_->capture().OnButtonDown(0, points.front().x, points.front().y,
                                               application_->view().Unknown(), application_->document().Unknown()),
              S_OK);
    // ProcessStroke leaves a release alone unless this flag is set, and feeding the capture
    // directly, as done here, does not set it.
    command_->SetStrokeUnderWay(1);
    // The first point went to OnButtonDown and the last is kept for Release, so only the points
    // between them are sent as moves.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      ASSERT_EQ(command_->capture().OnMouseMove(0, points[i].x, points[i].y), S_OK);
    }
  }
  int Release(const std::vector<ViewPoint>& points, int wanted) {
    // -1 is neither answer, so a flag left unwritten would fail the callers' comparisons with 0
    // and 1.
    int handled = -1;
    EXPECT_EQ(command_->ProcessStroke(0, points.back().x, points.back().y, wanted, 2, 1, &handled), S_OK);
    return handled;
  }
  static std::vector<ViewPoint> Traced(const std::vector<Point2d>& path) {
    return StrokeGenerator(11, 0.3, 0.2).Trace(path);
  }
};

TEST_F(TrimStrokeTest, AStrokeRecognisedAsOneCurveIsKeptForTheCommand) {
  const auto points = Traced(StrokeGenerator::Segment({100, 300}, {400, 300}));
  DragThrough(points);
  EXPECT_EQ(Release(points, kStrokeLine | kStrokeArc), 1);
  EXPECT_EQ(command_->strokeUnderWay(), 1) << "the command clears it once it has used the curve";
  // The curve is reached through a pointer that does not tell its type, so the kind must be
  // confirmed before the cast to Line2d below.
  ASSERT_EQ(command_->strokeCurve().kind, kStrokeLine);
  Point2d start{};
  Point2d end{};
  GetLine2dEndPoints(static_cast<const Line2d*>(command_->strokeCurve().curve), &start, &end);
  // The traced points are not exactly on the path, so the ends are compared within one unit. Start
  // near 100 and end near 400 also show that the line keeps the direction of the drag.
  EXPECT_NEAR(start.x, 100.0, 1.0);
  EXPECT_NEAR(end.x, 400.0, 1.0);
}

// The corner is recognised, but as two curves where one is needed; the slip is only 3 units long.
// Either way the stroke is ended, which lets the next case begin a new drag on the same command.
TEST_F(TrimStrokeTest, AStrokeOfTwoCurvesOrTooSmallIsNotHandledAndEnds) {
  struct Case {
    const char* name;
    std::vector<Point2d> path;
    int curves;  // what the capture recognised; -1 not looked at
  };
  const Case cases[] = {
      {"a corner: two lines", StrokeGenerator::Polyline({{100, 100}, {400, 100}, {400, 400}}), 2},
      {"a slip of the hand", StrokeGenerator::Segment({100, 100}, {103, 100}), -1},
  };
  for (const Case& each : cases) {
    const auto points = Traced(each.path);
    DragThrough(points);
    EXPECT_EQ(Release(points, kStrokeLine | kStrokeArc), 0) << each.name;
    EXPECT_EQ(command_->strokeUnderWay(), 0) << each.name;
    int count = 0;
    // The count is still readable after the refusal, so the corner's 2 shows that it was turned
    // down for its number of curves and not for failing recognition.
    command_->capture().GetCurveCount(&count);
    if (each.curves >= 0) {
      EXPECT_EQ(count, each.curves) << each.name;
    }
  }
}

// The capture was never given a button press, so a count of 0 shows that ProcessStroke returned
// without passing the release on to be recognised.
TEST_F(TrimStrokeTest, WithoutAStrokeUnderWayTheReleaseIsLeftAlone) {
  int handled = -1;
  EXPECT_EQ(command_->ProcessStroke(0, 10, 10, kStrokeLine, 2, 1, &handled), S_OK);
  EXPECT_EQ(handled, 0);
  int count = -1;
  EXPECT_EQ(command_->capture().GetCurveCount(&count), S_OK);
  EXPECT_EQ(count, 0) << "nothing was recognised";
}

}  // namespace
