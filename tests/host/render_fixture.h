// A running application with one 100 x 80 pixel view at half a millimetre a
// pixel (world (x, y) at pixel (2x, 80 - 2y)), and a display list that draws
// loose lines and boxes through its own graphic set, for the render tests.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/application/application.h"
#include "host/basekit/failure_injection.h"
#include "host/curves2d/box2d.h"
#include "host/curves2d/line2d.h"
#include "host/elements/line_element.h"
#include "host/render/iz_display_list.h"
#include "host/render/iz_graphic_sets.h"
#include "host/render/view_set.h"
#include "host/zengine/graphic_context.h"
#include "host/zengine/iz_geometry_draw.h"

namespace render_test {

using host::ComPtr;
using host::QueryPtr;

// Starts an application with a small view for each test and offers a display list whose contents
// and looks are plain public fields. A test fills the fields, adds the list to the view set and
// paints; UpdateGraphicSet makes the list's graphic set and attaches it to the view, and Draw
// refills that set from the fields. Counters and vectors record the calls for the test to check,
// and PixelAt reads the painted window. Raw pointers in the list are not counted, so their objects
// must outlive its use of them.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kHighlight = RGB(255, 128, 0);

// A display list as commands make them: its own graphic set, created when
// a view first shows it, drawn into on every repaint.
class TestList final : public host::ComObject<IZDisplayList> {
 public:
  static ComPtr<TestList> Create(IZViewSet* viewSet) { return ComPtr<TestList>::Adopt(new TestList(viewSet)); }

  // Zero in setId means no set yet. The colour is handed over only at creation, so a test that
  // changes it later must put setId back to zero to get a new set.
  HRESULT UpdateGraphicSet(IUnknown* view) override {
    if (setId == 0) {
      if (HRESULT result = sets_->CreateGraphicSet(&setId, 1); FAILED(result)) return result;
      if (colourGiven) sets_->SetGraphicSetColour(setId, colour);
    }
    ComPtr<IUnknown> viewGraphics;
    QueryPtr<IZViewGraphics>(view)->GetGraphicSet(1, viewGraphics.Out());
    return sets_->AddToViewGraphics(setId, viewGraphics.Get());
  }
  HRESULT Detach(IUnknown* view) override {
    detached.push_back(view);
    ComPtr<IUnknown> viewGraphics;
    QueryPtr<IZViewGraphics>(view)->GetGraphicSet(1, viewGraphics.Out());
    return sets_->RemoveFromViewGraphics(setId, viewGraphics.Get());
  }
  HRESULT GetStoredValue(LONG*) override { return E_NOTIMPL; }
  // Everything drawn between opening and closing goes into the list's own set; the results of the
  // single draws are ignored and the close decides the answer.
  HRESULT Draw(IUnknown* view, LONG transform) override {
    ++draws;
    transformId = transform;
    GraphicContext context;
    if (HRESULT result = ConstructGraphicContext(view, kContextTemporary, &context); FAILED(result)) return result;
    sets_->OpenGraphicSet(setId);
    ComPtr<IZGeometryDraw> output = QueryPtr<IZGeometryDraw>(sets_.Get());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line2d& line = lines[i];
      DrawOverride override;
      // The mask names the fields that count. With one entry in lineLooks and two lines, the
      // second line falls back to black and `width`.
      override.mask = kOverrideColour | kOverrideWidth;
      override.colour = i < lineLooks.size() ? lineLooks[i].first : kBlack;
      override.width = i < lineLooks.size() ? lineLooks[i].second : width;
      output->Draw(&line, kCurveKindLine, symbology, &override);
    }
    for (const Box2d& box : boxes) {
      DrawOverride override;
      // Colour alone is masked in, so the list's `width` has no part in boxes.
      override.mask = kOverrideColour;
      override.colour = kBlack;
      output->Draw(&box, kCurveKindBox, symbology, &override);
    }
    for (IUnknown* element : elements) {
      // Sends the element's drawing into this set instead of the output the context was built
      // with.
      context.output = sets_.Get();
      QueryPtr<IZGraphicObject>(element)->Draw(&context);
    }
    return sets_->CloseGraphicSet(setId);
  }
  HRESULT BeginDynamicsReport(LONG, IUnknown*, LONG) override { return takesReports ? S_OK : E_NOTIMPL; }
  HRESULT ShowChangedObjects(LONG, IZEnumDynamicsChanges* changes, LONG) override {
    DynamicsChangeRecord record{};
    ULONG fetched = 0;
    while (changes->Next(1, &record, &fetched) == S_OK) {
      reported.push_back({record.object, record.flags});
      // Next hands over a counted reference. After the release the stored pointer serves only for
      // comparing identity.
      record.object->Release();
    }
    return S_OK;
  }
  HRESULT EndDynamicsReport(LONG) override {
    // Counted before the refusal is returned, so a test can still see that the call came.
    ++reportsEnded;
    return E_NOTIMPL;
  }

  LONG setId = 0;
  bool colourGiven = false;
  COLORREF colour = 0;
  double width = 1.0;
  IUnknown* symbology = nullptr;  // not counted
  std::vector<Line2d> lines;
  std::vector<std::pair<COLORREF, double>> lineLooks;  // colour and width by line; beyond: black, `width`
  std::vector<Box2d> boxes;
  std::vector<IUnknown*> elements;
  std::vector<IUnknown*> detached;
  int draws = 0;
  LONG transformId = -1;
  bool takesReports = false;
  std::vector<std::pair<IUnknown*, BYTE>> reported;  // objects not counted
  int reportsEnded = 0;

 private:
  explicit TestList(IZViewSet* viewSet) : sets_(QueryPtr<IZGraphicSets>(viewSet)) {}
  ComPtr<IZGraphicSets> sets_;
};

class RenderViewTest : public ::testing::Test {
 protected:
  // 100 x 80 pixels, half a millimetre each, the world origin at the lower left.
  void SetUp() override { application_ = host::Application::Start(host::ViewWindow{100, 80, 0.5, 0.0, 0.0}); }
  void TearDown() override {
    // Cleared first, so a failure that a test injected cannot strike during shutdown.
    host::ClearInjectedFailures();
    application_->Shutdown();
  }

  host::View& view() { return application_->view(); }
  host::ViewSet& viewSet() { return host::ViewSetOf(view()); }
  COLORREF PixelAt(int x, int y) {
    // Reads the window itself, so a change shows only after a paint.
    HDC dc = GetDC(view().window());
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(view().window(), dc);
    return pixel;
  }
  ComPtr<host::LineElement> FileLine(Point2d start, Point2d end, COLORREF colour) {
    auto line = host::LineElement::Create();
    line->SetStartPoint(start.x, start.y);
    line->SetEndPoint(end.x, end.y);
    line->SetColor(colour);
    EXPECT_EQ(application_->document().AddObject(line->Unknown(), nullptr, nullptr, nullptr), S_OK);
    return line;
  }
  static Line2d Segment(Point2d start, Point2d end) {
    Line2d line{};
    CreateLine2dFromPoints(&line, start, end);
    return line;
  }

  ComPtr<host::Application> application_;
};

}  // namespace render_test
