// The stroke on the screen: drawn into the view's raster as the pointer
// moves, and gone again after the release, whatever lay under it.
#include <gtest/gtest.h>

#include "platform/win32/input.h"
#include "tests/framework/stroke_capture_fixture.h"

namespace {

struct DrawnStroke {
  const char* name;
  std::vector<ViewPoint> points;  // pressed at the first, released at the last
};

class StrokeCaptureDrawingTest : public StrokeCaptureTest, public ::testing::WithParamInterface<DrawnStroke> {};

TEST_P(StrokeCaptureDrawingTest, InvertsThePixelsItCrossesAndGivesThemBackOnRelease) {
  ShowLine({20, 100}, {180, 100});  // pixel row 100, crossed by every stroke
  const std::vector<DWORD> before = Raster();
  const std::vector<ViewPoint>& points = GetParam().points;

  ASSERT_EQ(capture_->OnButtonDown(0, points.front().x, points.front().y, viewUnknown(), documentUnknown()), S_OK);
  EXPECT_EQ(GetCapture(), view().window());
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    ASSERT_EQ(capture_->OnMouseMove(0, points[i].x, points[i].y), S_OK);
  }
  // The first segment is on the screen while the button is held.
  EXPECT_NE(Raster(), before);
  EXPECT_NE(PixelAt(points[0].x, points[0].y), before[points[0].y * kWidth + points[0].x]);

  ASSERT_EQ(capture_->OnButtonUp(0, points.back().x, points.back().y, kLinesAndArcs, 2, 1), S_OK);
  EXPECT_EQ(Raster(), before);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(capture_->stroking());
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, StrokeCaptureDrawingTest,
    ::testing::Values(DrawnStroke{"ReleasedAtTheLastDrawnPoint", {{40, 60}, {120, 140}, {200, 60}, {200, 60}}},
                      // The release point was never drawn to: erasing up to it would leave
                      // its last segment on the screen.
                      DrawnStroke{"ReleasedAwayFromTheLastDrawnPoint", {{40, 60}, {120, 140}, {200, 60}, {260, 180}}},
                      DrawnStroke{"CrossingItself", {{50, 50}, {150, 150}, {150, 50}, {50, 150}, {50, 40}}},
                      DrawnStroke{"RunningBackOverItself", {{60, 80}, {160, 120}, {60, 80}, {160, 120}}},
                      DrawnStroke{"LeavingTheWindow", {{300, 100}, {390, 120}, {450, 140}, {520, 160}, {380, 90}}}),
    [](const ::testing::TestParamInfo<DrawnStroke>& test) { return test.param.name; });

TEST_F(StrokeCaptureTest, ReleaseAtTheLastPointAddsNoDuplicate) {
  Stroke({{10, 10}, {60, 10}, {60, 10}});
  EXPECT_EQ(capture_->points(), (std::vector<ViewPoint>{{10, 10}, {60, 10}}));
}

TEST_F(StrokeCaptureTest, MovesToTheSamePointAreOnePoint) {
  ASSERT_EQ(capture_->OnButtonDown(0, 10, 10, viewUnknown(), documentUnknown()), S_OK);
  ASSERT_EQ(capture_->OnMouseMove(0, 40, 10), S_OK);
  ASSERT_EQ(capture_->OnMouseMove(0, 40, 10), S_OK);
  EXPECT_EQ(capture_->points().size(), 2u);
}

TEST_F(StrokeCaptureTest, LostMouseCaptureRefusesMovesAndRelease) {
  ASSERT_EQ(capture_->OnButtonDown(0, 10, 10, viewUnknown(), documentUnknown()), S_OK);
  ReleaseCapture();  // another window took it
  EXPECT_EQ(capture_->OnMouseMove(0, 40, 10), E_FAIL);
  EXPECT_EQ(capture_->OnButtonUp(0, 40, 10, kLinesAndArcs, 2, 1), E_FAIL);
  EXPECT_TRUE(capture_->stroking());  // until the command resets it
  capture_->Reset();
  EXPECT_FALSE(capture_->stroking());
}

TEST_F(StrokeCaptureTest, MovesOutsideAStrokeAreRefusedOrIgnored) {
  EXPECT_EQ(capture_->OnMouseMove(0, 40, 10), E_FAIL);  // no view kept
  EXPECT_EQ(capture_->OnButtonUp(0, 40, 10, kLinesAndArcs, 2, 1), E_FAIL);
  EXPECT_EQ(capture_->OnButtonDown(0, 10, 10, nullptr, documentUnknown()), E_FAIL);
  EXPECT_EQ(capture_->OnButtonDown(0, 10, 10, viewUnknown(), nullptr), E_FAIL);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
