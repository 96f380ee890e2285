// Free-hand strokes through the placement base: each recognised curve runs
// one step with the stroke under way, a stroke too small to place leaves the
// release to the ordinary click handling, and the stroke always ends.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/framework/place_fixture.h"
#include "tests/framework/stroke_generator.h"

namespace {

constexpr int kLinesAndArcs = kStrokeLine | kStrokeArc;

// Takes strokes as the placement commands do: the press starts one while
// stroke input is on, the release hands it to ProcessStroke and is an
// ordinary click when the stroke was not handled.
class StrokingPlace : public ScriptedPlace {
 public:
  explicit StrokingPlace(CallLog* log) : ScriptedPlace(log) { pointsNeeded = 99; }

  int IsComplete() override {
    if (strokeUnderWay_ != 0) strokeSteps.push_back(strokeCurve_.kind);
    return ScriptedPlace::IsComplete();
  }
  bool strokeUnderWay() const { return strokeUnderWay_ != 0; }

  std::vector<int> strokeSteps;  // the curve kind of each step a stroke ran
  int clicks = 0;

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  void OnLButtonDown(UINT flags, POINT point) {
    if (strokeInput_ == 0) return;
    if (SUCCEEDED(strokeCapture_.OnButtonDown(static_cast<int>(flags), point.x, point.y, view_, document_))) {
      strokeUnderWay_ = 1;
    }
  }
  void OnMouseMove(UINT flags, POINT point) {
    if (strokeUnderWay_ != 0) strokeCapture_.OnMouseMove(static_cast<int>(flags), point.x, point.y);
  }
  void OnLButtonUp(UINT flags, POINT point) {
    int handled = 0;
    ProcessStroke(flags, point.x, point.y, kLinesAndArcs, 2, 1, &handled);
    if (handled == 0) {
      ++clicks;
      Click();
    }
  }
};

BEGIN_MESSAGE_MAP(StrokingPlace, ScriptedPlace)
  MapMouse<&StrokingPlace::OnLButtonDown>(WM_LBUTTONDOWN),
  MapMouse<&StrokingPlace::OnMouseMove>(WM_MOUSEMOVE),
  MapMouse<&StrokingPlace::OnLButtonUp>(WM_LBUTTONUP),
END_MESSAGE_MAP()

class PlaceStrokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start(host::ViewWindow{400, 300, 0.5, 0.0, 0.0});
    ASSERT_TRUE(application_);
    command_ = new StrokingPlace(&log_);
    IZCommand* command = command_->CommandInterface();
    ASSERT_EQ(command->Initialize(application_->document().Unknown(), application_->view().Unknown(), "Place"), S_OK);
    command->Activate(1);
  }
  void TearDown() override {
    command_->CommandInterface()->Deactivate(1);
    command_->CommandInterface()->Release();
    application_->Shutdown();
    host::ClearInjectedFailures();
    platform::ResetInputState();
  }

  void Send(UINT message, ViewPoint at) {
    LRESULT answer = 0;
    ASSERT_EQ(command_->CommandInterface()->WindowMessage(&application_->document(), &application_->view(), message,
                                                          0, MAKELPARAM(at.x, at.y), &answer),
              S_OK);
  }
  // Press, moves through every point but the last, release at the last.
  void Stroke(const std::vector<ViewPoint>& points) {
    Send(WM_LBUTTONDOWN, points.front());
    for (std::size_t i = 1; i + 1 < points.size(); ++i) Send(WM_MOUSEMOVE, points[i]);
    Send(WM_LBUTTONUP, points.back());
  }
  static std::vector<ViewPoint> Traced(const std::vector<Point2d>& path) {
    return StrokeGenerator(7, 0.3, 0.2).Trace(path);
  }

  host::ComPtr<host::Application> application_;
  StrokingPlace* command_ = nullptr;
  CallLog log_;
};

TEST_F(PlaceStrokeTest, EachRecognisedCurveRunsOneStepWhileTheStrokeIsUnderWay) {
  Stroke(Traced(StrokeGenerator::Polyline({{50, 50}, {52, 250}, {300, 248}})));
  EXPECT_EQ(command_->strokeSteps, (std::vector<int>{kStrokeLine, kStrokeLine}));
  EXPECT_FALSE(command_->strokeUnderWay()) << "cleared once the curves are placed";
  EXPECT_EQ(command_->clicks, 0) << "the release was the stroke's";
}

TEST_F(PlaceStrokeTest, AStrokeTooSmallToPlaceIsAnOrdinaryClick) {
  Stroke(Traced(StrokeGenerator::Segment({100, 100}, {110, 100})));
  EXPECT_TRUE(command_->strokeSteps.empty());
  EXPECT_FALSE(command_->strokeUnderWay());
  EXPECT_EQ(command_->clicks, 1);
}

TEST_F(PlaceStrokeTest, WithStrokeInputOffThePressDrawsNothingAndTheReleaseClicks) {
  command_->PlaceControlInterface()->EnableStroke(0);
  Stroke(Traced(StrokeGenerator::Polyline({{50, 50}, {52, 250}, {300, 248}})));
  EXPECT_TRUE(command_->strokeSteps.empty());
  EXPECT_EQ(command_->clicks, 1);
}

TEST_F(PlaceStrokeTest, AStepThatFailsOnAStrokeStillEndsTheStroke) {
  command_->pointsNeeded = 0;  // every step creates an element, which fails
  command_->failures = {{"CreateElement", E_OUTOFMEMORY}};
  Stroke(Traced(StrokeGenerator::Polyline({{50, 50}, {52, 250}, {300, 248}})));
  EXPECT_EQ(command_->strokeSteps, std::vector<int>{kStrokeLine}) << "the first failure stops the curves";
  EXPECT_FALSE(command_->strokeUnderWay()) << "later moves are not taken for a stroke";
  command_->failures.clear();
}

}  // namespace
