// What the helper shows: the element under the cursor highlighted, the
// elements and construction lines of an inferred relationship, and the
// pinpoint target marks while the pinpoint runs with both axes.
#include "framework/inference/zsm_helper2d.h"

#include <vector>

#include "framework/preferences/color_prefs.h"
#include "host/zengine/view.h"
#include "platform/win32/cursor.h"
#include "platform/win32/gdi.h"
#include "platform/win32/resources.h"
#include "platform/win32/window.h"
#include "tests/framework/zsm_helper_fixture.h"

namespace {

using ZSMHelperDisplayTest = ZSMHelperFixture;

TEST_F(ZSMHelperDisplayTest, TheElementAloneUnderTheCursorIsHighlighted) {
  const auto line = FileLine({20, 50}, {80, 50});
  ASSERT_EQ(helper_->LocateAndHighlight(view(), 50, 50), S_OK);
  EXPECT_EQ(host::IdentityOf(helper_->highlightedElement()).Get(), host::IdentityOf(line.Get()).Get());
  EXPECT_EQ(helper_->highlightCount(), 1);
  // Staying on it adds nothing; moving off takes the highlight away.
  helper_->LocateAndHighlight(view(), 52, 50);
  EXPECT_EQ(helper_->highlightCount(), 1);
  helper_->LocateAndHighlight(view(), 150, 10);
  EXPECT_EQ(helper_->highlightedElement(), nullptr);
  EXPECT_EQ(helper_->highlightCount(), 0);
}

TEST_F(ZSMHelperDisplayTest, TheElementBeingPlacedIsNeverHighlighted) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({50, 80});  // runs to (51, 80)
  helper_->LocateAndHighlight(view(), 50, 20);
  EXPECT_EQ(helper_->highlightedElement(), nullptr);
  // Crossing the line being placed, the other element is the one meant.
  const auto crossing = FileLine({50, 90}, {50, 70});
  helper_->LocateAndHighlight(view(), 50, 20);
  EXPECT_EQ(host::IdentityOf(helper_->highlightedElement()).Get(), host::IdentityOf(crossing.Get()).Get());
}

TEST_F(ZSMHelperDisplayTest, TwoOtherElementsUnderTheCursorHighlightNeither) {
  const auto line = FileLine({20, 50}, {80, 50});
  helper_->LocateAndHighlight(view(), 30, 50);
  ASSERT_NE(helper_->highlightedElement(), nullptr);
  const auto crossing = FileLine({50, 20}, {50, 80});
  helper_->LocateAndHighlight(view(), 50, 50);
  EXPECT_EQ(helper_->highlightedElement(), nullptr);
  EXPECT_EQ(helper_->highlightCount(), 0);
}

TEST_F(ZSMHelperDisplayTest, AnAlignmentShowsItsElementAndConstructionLineInTheDisabledColour) {
  const auto line = FileLine({20, 30}, {80, 30});
  StartDynamicLine({150, 90});
  MoveEnd({80.5, 31});
  MoveEnd({130, 31.5});
  ASSERT_EQ(helper_->DrawRelationshipGraphics(view()), S_OK);
  EXPECT_EQ(helper_->candidateCount(), 1);
  EXPECT_EQ(helper_->highlightCount(), 1);
  const ZDisplayGType2d& geometry = helper_->inferenceGeometry();
  ASSERT_GE(geometry.recordCount(), 1);
  const DisplayRecord& record = geometry.record(0);
  EXPECT_EQ(record.type(), kCurveKindLine);
  EXPECT_EQ(record.symbologyKind, 1);
  COLORREF disabled = 0;
  ASSERT_EQ(SkColorPrefs().GetColor(3, &disabled), S_OK);
  EXPECT_EQ(record.colour, disabled);

  // Away from everything the line and the element's highlight go.
  MoveEnd({150, 60});
  ASSERT_EQ(helper_->DrawRelationshipGraphics(view()), S_OK);
  EXPECT_EQ(helper_->candidateCount(), 0);
  EXPECT_EQ(helper_->inferenceGeometry().recordCount(), 0);
}

// What the window shows once its pending paint is done.
std::vector<DWORD> WindowPixels(HWND window) {
  UpdateWindow(window);
  HDC dc = GetDC(window);
  const platform::RasterView raster = platform::ReadRaster(dc);
  std::vector<DWORD> pixels(raster.pixels, raster.pixels + static_cast<std::size_t>(raster.width) * raster.height);
  ReleaseDC(window, dc);
  return pixels;
}

TEST_F(ZSMHelperDisplayTest, TheGlyphPanelComesWithARelationshipAndGoesWithoutARedraw) {
  const auto line = FileLine({20, 50}, {80, 50});
  StartDynamicLine({150, 90});
  const HWND window = application_->view().window();
  SetCursor(LoadCursor(nullptr, IDC_CROSS));
  POINT screen{80, 48};
  ClientToScreen(window, &screen);
  SetCursorPos(screen.x, screen.y);

  // Nothing inferred: nothing shown.
  MoveEnd({120, 20});
  const std::vector<DWORD> before = WindowPixels(window);
  ASSERT_EQ(helper_->ShowIndicators(view()), S_OK);
  EXPECT_EQ(WindowPixels(window), before);

  // Each move takes the panel off first.
  ASSERT_EQ(helper_->EraseIndicators(), S_OK);
  MoveEnd({80, 52});
  ASSERT_EQ(TypeCodes().first, kRelationKeyPointConnection);
  const std::vector<DWORD> under = WindowPixels(window);
  ASSERT_EQ(helper_->ShowIndicators(view()), S_OK);
  EXPECT_NE(WindowPixels(window), under);
  ASSERT_EQ(helper_->EraseIndicators(), S_OK);
  EXPECT_EQ(WindowPixels(window), under);
}

// Pinpoint hooks the test sets, in place of the user's running pinpoint.
class PinpointHelper : public SkSMHelper {
 public:
  LONG running = 0;
  LONG axesOn = 0;
  Point2d target{40, 40};
  Point2d stored{0, 0};
  int registrations = 0;

 protected:
  HRESULT GetPinpointFlags(LONG* isRunning, LONG* both) override {
    *isRunning = running;
    *both = axesOn;
    return S_OK;
  }
  HRESULT RegisterTargetClasses() override {
    ++registrations;
    return S_OK;
  }
  HRESULT SetSecondAxisLock(LONG) override { return S_OK; }
  HRESULT SetTarget(double x, double y) override {
    stored = {x, y};
    return S_OK;
  }
  HRESULT GetTarget(Point2d* at) override {
    *at = target;
    return S_OK;
  }
  HRESULT GetRotation(double* angle, double* sine, double* cosine, int* axisClass) override {
    *angle = 0.0;
    *sine = 0.0;
    *cosine = 1.0;
    *axisClass = 1;
    return S_OK;
  }
};

TEST_F(ZSMHelperDisplayTest, TargetMarksShowOnlyWhileThePinpointRunsWithBothAxes) {
  PinpointHelper helper;
  helper.Initialize();
  ASSERT_EQ(helper.StartTarget(), S_OK);
  EXPECT_FALSE(helper.targetDisplayOn());  // not running

  helper.running = 1;
  ASSERT_EQ(helper.StartTarget(), S_OK);
  ASSERT_TRUE(helper.targetDisplayOn());
  helper.StartTarget();
  EXPECT_EQ(helper.registrations, 1);

  Point2d cursor{70, 60};
  ASSERT_EQ(helper.UpdateAtPoint(view(), nullptr, &cursor, &collector_, -1), S_OK);
  ASSERT_EQ(helper.DrawRelationshipGraphics(view()), S_OK);
  EXPECT_EQ(helper.targetMarks().recordCount(), 0);  // one axis only

  helper.axesOn = 1;
  ASSERT_EQ(helper.DrawRelationshipGraphics(view()), S_OK);
  const ZDisplayGType2d& marks = helper.targetMarks();
  ASSERT_EQ(marks.recordCount(), 4);
  // Target to the foot on the first axis, then the foot to the cursor.
  const Line2d& toFoot = marks.record(0).geometry().line;
  ExpectNear(toFoot.origin, {40, 40});
  EXPECT_NEAR(toFoot.endParam - toFoot.startParam, 30.0, 1e-9);
  const Line2d& toCursor = marks.record(1).geometry().line;
  ExpectNear(toCursor.origin, {70, 40});
  EXPECT_NEAR(toCursor.endParam - toCursor.startParam, 20.0, 1e-9);
  // Circles of 3 x 4 and 4 pixels about the target, one world unit a pixel.
  EXPECT_NEAR(marks.record(2).geometry().ellipse.majorRadius, 12.0, 1e-9);
  EXPECT_NEAR(marks.record(3).geometry().ellipse.majorRadius, 4.0, 1e-9);
  EXPECT_EQ(marks.record(2).colour, COLORREF{255});

  helper.axesOn = 0;
  ASSERT_EQ(helper.DrawRelationshipGraphics(view()), S_OK);
  EXPECT_EQ(helper.targetMarks().recordCount(), 0);

  ASSERT_EQ(helper.SetTargetFromStored(), S_OK);
  ExpectNear(helper.stored, {70, 60});
}

// A refresh follows the cursor with the marks and keeps the highlight, but
// draws no inference geometry of its own.
TEST_F(ZSMHelperDisplayTest, RefreshDisplayRedrawsTheMarksAtTheLastPointAndKeepsTheHighlight) {
  const auto line = FileLine({20, 50}, {80, 50});
  PinpointHelper helper;
  helper.Initialize();
  helper.running = 1;
  helper.axesOn = 1;
  ASSERT_EQ(helper.StartTarget(), S_OK);
  ASSERT_EQ(helper.LocateAndHighlight(view(), 50, 50), S_OK);
  for (const double x : {70.0, 90.0}) {
    Point2d cursor{x, 60};
    ASSERT_EQ(helper.UpdateAtPoint(view(), nullptr, &cursor, &collector_, -1), S_OK);
    ASSERT_EQ(helper.RefreshDisplay(view()), S_OK);
    ASSERT_EQ(helper.targetMarks().recordCount(), 4) << x;
    ExpectNear(helper.targetMarks().record(1).geometry().line.origin, {x, 40});
  }
  EXPECT_EQ(helper.highlightCount(), 1);
  EXPECT_EQ(helper.inferenceGeometry().recordCount(), 0);
}

}  // namespace
