// A running application with one 400 x 300 pixel view at half a millimetre
// a pixel (pixel (x, y) is world (x / 2, (300 - y) / 2)), a stroke capture
// and the calls a command makes to feed it, for the stroke capture tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/strokes/stroke_capture.h"
#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/elements/line_element.h"
#include "host/render/view_set.h"
#include "platform/win32/gdi.h"

class StrokeCaptureTest : public ::testing::Test {
 protected:
  static constexpr double kScale = 0.5;
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;
  static constexpr int kLinesAndArcs = kStrokeLine | kStrokeArc;
  static constexpr int kEveryShape = kStrokeLine | kStrokeArc | kStrokeRectangle | kStrokeCircle;

  void SetUp() override {
    application_ = host::Application::Start(host::ViewWindow{kWidth, kHeight, kScale, 0.0, 0.0});
    capture_ = std::make_unique<SkStrokeCapture>();  // reads the application's preferences
  }
  void TearDown() override {
    host::ClearInjectedFailures();
    capture_.reset();  // before the application: it holds the view
    application_->Shutdown();
  }

  host::View& view() { return application_->view(); }
  IUnknown* viewUnknown() { return view().Unknown(); }
  IUnknown* documentUnknown() { return application_->document().Unknown(); }
  static Point2d World(int x, int y) { return Point2d{x * kScale, (kHeight - y) * kScale}; }

  // Press, moves through every point but the last, release at the last.
  void Stroke(const std::vector<ViewPoint>& points, int wanted = kLinesAndArcs, int options = 1) {
    ASSERT_EQ(capture_->OnButtonDown(0, points.front().x, points.front().y, viewUnknown(), documentUnknown()), S_OK);
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      ASSERT_EQ(capture_->OnMouseMove(0, points[i].x, points[i].y), S_OK);
    }
    ASSERT_EQ(capture_->OnButtonUp(0, points.back().x, points.back().y, wanted, 2, options), S_OK);
  }
  int CurveCount() {
    int count = -1;
    EXPECT_EQ(capture_->GetCurveCount(&count), S_OK);
    return count;
  }

  std::vector<DWORD> Raster() {
    HDC dc = GetDC(view().window());
    const platform::RasterView raster = platform::ReadRaster(dc);
    std::vector<DWORD> pixels(raster.pixels, raster.pixels + raster.width * raster.height);
    ReleaseDC(view().window(), dc);
    return pixels;
  }
  COLORREF PixelAt(int x, int y) {
    HDC dc = GetDC(view().window());
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(view().window(), dc);
    return pixel;
  }
  // A drawn element under the stroke, so that erasing must give back more
  // than a blank window.
  void ShowLine(Point2d start, Point2d end) {
    auto line = host::LineElement::Create();
    line->SetStartPoint(start.x, start.y);
    line->SetEndPoint(end.x, end.y);
    ASSERT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    host::ViewSetOf(view()).Paint(view());
  }

  host::ComPtr<host::Application> application_;
  std::unique_ptr<SkStrokeCapture> capture_;
};
