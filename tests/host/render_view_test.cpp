// The view raster as the host paints it: elements in their own colour, then
// the display lists attached to the view set, drawn through graphic sets
// and graphic contexts; a set's colour (a highlight) replaces what its
// records carry; and the view's conversions at several zooms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/render/render_range.h"
#include "host/render/svg_document.h"
#include "tests/host/render_fixture.h"

namespace {

using namespace render_test;

// Fills a 100 by 80 pixel view with elements and display lists, paints it, and compares single
// pixels or the whole raster with positions worked out by hand. At the zoom most tests use, a
// world unit is two pixels and y runs up, so world (x, y) falls on column 2x and row 80 - 2y.
// Paint draws the whole picture at once, while Update redraws what waits for it after
// InvalidateArea or the removal of a list. A list has to be added to the view set before either
// shows it.
TEST_F(RenderViewTest, ElementsArePaintedInTheirColourOverWhite) {
  FileLine({5, 10}, {45, 10}, RGB(0, 0, 255));  // pixel row 80 - 20 = 60
  viewSet().Paint(view());
  EXPECT_EQ(PixelAt(10, 60), RGB(0, 0, 255));
  EXPECT_EQ(PixelAt(90, 60), RGB(0, 0, 255)) << "the end pixel is drawn";
  EXPECT_EQ(PixelAt(91, 60), kWhite);
  EXPECT_EQ(PixelAt(50, 30), kWhite);
}

// Each one-pixel line shows the pixels of one walk from its first pixel to
// its last, both drawn, however far beyond the view it runs.
TEST_F(RenderViewTest, AOnePixelLineShowsEveryPixelOfItsWalkInTheView) {
  using Pixels = std::set<std::pair<int, int>>;
  // Integer error stepping between two pixels. From (10, 60) to (60, 30), dx is 50, dy is -30 and
  // the error starts at 20; twice is 40, which passes both tests, so the walk goes diagonally to
  // (11, 59) with error 40. Then twice is 80, which passes the first test alone, and the next
  // pixel is (12, 59).
  const auto walk = [](POINT from, POINT to) {
    Pixels pixels;
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    for (POINT at = from;;) {
      // Pixels outside the raster are left out of the set but still walked, so the slope and error
      // inside the view stay those of the whole line.
      if (at.x >= 0 && at.x < 100 && at.y >= 0 && at.y < 80) pixels.emplace(at.x, at.y);
      // Tested after the pixel is stored, so the last pixel belongs to the walk and a line whose
      // ends share a pixel still gives one.
      if (at.x == to.x && at.y == to.y) return pixels;
      // Taken once for both tests below: the x step changes the error, and the y step has to be
      // decided from the value before that change.
      const int twice = 2 * error;
      if (twice >= dy) error += dy, at.x += sx;
      if (twice <= dx) error += dx, at.y += sy;
    }
  };
  struct Case {
    const char* what;
    Point2d start, end;
    Pixels shown;
  };
  // Each walk is given in pixels converted from the world ends, such as (49.5, 0.5) to (99, 79).
  // The last line starts at column -20,000,000; being level, it covers the same pixels of row 60
  // as a walk begun at column 0.
  const Case cases[] = {
      {"slanted, inside the view", {5, 10}, {30, 25}, walk({10, 60}, {60, 30})},
      {"steep, ending at the view's corner", {49.5, 0.5}, {45, 39.5}, walk({99, 79}, {90, 1})},
      {"leaving the view on the right", {40, 5}, {70, 30}, walk({80, 70}, {140, 20})},
      {"from millions of pixels away", {-1e7, 10}, {45, 10}, walk({0, 60}, {90, 60})},
  };
  for (const Case& line : cases) {
    SCOPED_TRACE(line.what);
    auto filed = FileLine(line.start, line.end, kBlack);
    viewSet().Paint(view());
    Pixels shown;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (PixelAt(x, y) == kBlack) shown.emplace(x, y);
      }
    }
    EXPECT_EQ(shown, line.shown);
    // Without this the next case would find the pixels of this line in its raster too.
    ASSERT_EQ(application_->document().RemoveElement(filed->Unknown()), S_OK);
  }
}

// The pattern repeats every nine pixels: columns 0 to 6 are black, 7 and 8 white, and 9 starts the
// next dash. The end pixel makes each dash seven wide and leaves two of the three gap pixels
// white, while the SVG states the plain lengths 6 and 3.
TEST_F(RenderViewTest, ElementsOfADashTypeShowItsDashesAsTheSvgDoes) {
  auto line = FileLine({0, 10}, {50, 10}, kBlack);  // row 60
  ASSERT_EQ(line->SetDashType(1), S_OK);
  viewSet().Paint(view());
  std::string seen;
  for (int x = 0; x < 20; ++x) seen += PixelAt(x, 60) == kBlack ? '#' : '.';
  EXPECT_EQ(seen, "#######..#######..##") << "dashes of six pixels with gaps of three, each dash drawn up to its end pixel";
  EXPECT_NE(host::DrawDocumentSvg(application_->document(), view()).find("stroke-dasharray=\"6 3\""),
            std::string::npos);
}

TEST_F(RenderViewTest, AListShowsInItsSetsColourAfterTheElementsAndGoesWhenRemoved) {
  FileLine({0, 20}, {50, 20}, kBlack);  // pixel row 40
  auto list = TestList::Create(&viewSet());
  list->colourGiven = true;
  list->colour = kHighlight;
  list->lines.push_back(Segment({10, 0}, {10, 40}));  // pixel column 20, crossing the element
  ASSERT_EQ(viewSet().AddDisplayList(list->Unknown(), nullptr), S_OK);
  // Adding a list twice is no error: S_FALSE says that it was already attached.
  EXPECT_EQ(viewSet().AddDisplayList(list->Unknown(), nullptr), S_FALSE);
  ASSERT_NE(list->setId, 0) << "the view let the list make its set";
  // Marks the list's drawing for repaint; the Update that follows does the drawing, and draws
  // counts it.
  ASSERT_EQ(viewSet().InvalidateArea(list->Unknown(), 0, nullptr, nullptr), S_OK);
  ASSERT_EQ(viewSet().Update(0), S_OK);
  EXPECT_EQ(list->draws, 1);
  EXPECT_EQ(list->transformId, kDisplayListTransform) << "the transform the view draws lists with";
  // Column 20 and row 40 are where the two lines cross, so this pixel tells which was painted
  // last. (30, 40) lies on the element alone and (20, 10) on the list alone.
  EXPECT_EQ(PixelAt(20, 40), kHighlight) << "the list is drawn over the element";
  EXPECT_EQ(PixelAt(30, 40), kBlack);
  EXPECT_EQ(PixelAt(20, 10), kHighlight);
  ASSERT_EQ(viewSet().Update(0), S_OK);
  EXPECT_EQ(list->draws, 1) << "nothing waited for a repaint";

  // Removal tells the list once, through detached, and leaves its place waiting for a repaint, so
  // the Update below needs no InvalidateArea. That repaint has to restore what lay beneath: white
  // at (20, 10), the black element at (20, 40).
  ASSERT_EQ(viewSet().RemoveDisplayList(list->Unknown()), S_OK);
  ASSERT_EQ(list->detached.size(), 1u);
  EXPECT_EQ(viewSet().RemoveDisplayList(list->Unknown()), S_FALSE);
  viewSet().Update(0);
  EXPECT_EQ(PixelAt(20, 10), kWhite);
  EXPECT_EQ(PixelAt(20, 40), kBlack);
}

// A list's drawing that moves is taken away where it stood: what an update
// shows is what a whole repaint of the same state shows.
TEST_F(RenderViewTest, AListThatMovesLeavesNothingWhereItWas) {
  FileLine({0, 20}, {50, 20}, kBlack);
  auto list = TestList::Create(&viewSet());
  list->width = 3.0;
  ASSERT_EQ(viewSet().AddDisplayList(list->Unknown(), nullptr), S_OK);
  const auto raster = [this] {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 100; ++x) pixels.push_back(PixelAt(x, y));
    }
    return pixels;
  };
  // The shifts take the drawing right and then left, past the view's edge: at -12.6 the line
  // starts at world x -7.6, about 15 pixels outside. The wide pen and the turned box reach beyond
  // the bare end points, so an update that cleared too small an area would leave pixels behind.
  for (const double shift : {0.0, 7.3, -12.6}) {
    SCOPED_TRACE(shift);
    // Replaces the line instead of adding one, so the old position is known just from what the
    // view set kept of the earlier drawing.
    list->lines.assign(1, Segment({5 + shift, 5}, {30 + shift, 35}));
    Box2d turned{};
    ASSERT_EQ(CreateRectangle2d(&turned, Point2d{25 + shift, 8}, 12, 6, 0.5), 0);
    list->boxes.assign(1, turned);
    ASSERT_EQ(viewSet().InvalidateArea(list->Unknown(), 0, nullptr, nullptr), S_OK);
    ASSERT_EQ(viewSet().Update(0), S_OK);
    // Has to be read before Paint, which draws over the same raster.
    const std::vector<COLORREF> updated = raster();
    viewSet().Paint(view());
    EXPECT_EQ(updated, raster());
  }
}

// The element is painted twice on row 40, first in its own black and then through the list. The
// second drawing has to take the colour of the set, although the element's own colour is still
// black.
TEST_F(RenderViewTest, AnElementDrawnThroughAHighlightListShowsInTheHighlightColour) {
  auto line = FileLine({0, 20}, {50, 20}, kBlack);
  auto list = TestList::Create(&viewSet());
  list->colourGiven = true;
  list->colour = kHighlight;
  list->elements.push_back(line->Unknown());
  viewSet().AddDisplayList(list->Unknown(), view().Unknown());
  viewSet().Paint(view());
  EXPECT_EQ(PixelAt(30, 40), kHighlight);
}

TEST_F(RenderViewTest, RecordsWithoutASetColourKeepTheirOwnColourAndWidth) {
  auto list = TestList::Create(&viewSet());
  list->width = 5.0;
  list->lines.push_back(Segment({0, 20}, {50, 20}));
  viewSet().AddDisplayList(list->Unknown(), nullptr);
  viewSet().Paint(view());
  // A width of five pixels centred on row 40 covers rows 38 to 42, which makes row 43 the first
  // white one below.
  for (int row : {38, 40, 42}) EXPECT_EQ(PixelAt(30, row), kBlack) << row;
  EXPECT_EQ(PixelAt(30, 43), kWhite);
}

// One list drawing more looks than the host keeps pens for, each look
// again after another and between boxes of its own: every record shows in
// its own look, and the window's DC ends with the pen it had.
TEST_F(RenderViewTest, RecordsChangingLookOneAfterAnotherEachShowInTheirOwn) {
  auto list = TestList::Create(&viewSet());
  constexpr int kLooks = 15;
  for (int row = 0; row < 2 * kLooks; ++row) {
    const int look = row % kLooks;
    list->lines.push_back(Segment({0, 1.0 + row * 1.25}, {30, 1.0 + row * 1.25}));
    list->lineLooks.emplace_back(RGB(10 * look, 255 - 10 * look, 40), look % 3 == 0 ? 2.0 : 1.0);
  }
  list->boxes.emplace_back();
  // Covers columns 70 to 90 and rows 50 to 70. The lines end at column 60, so none of them touches
  // the box.
  CreateBox2dFromCorners(&list->boxes.back(), {35, 5}, {45, 15});
  viewSet().AddDisplayList(list->Unknown(), nullptr);
  viewSet().Paint(view());
  // The second Paint starts from whatever pens and selections the first one left, and has to give
  // the same picture.
  viewSet().Paint(view());
  for (int row = 0; row < 2 * kLooks; ++row) {
    const int look = row % kLooks;
    // Rounds as the drawing is expected to: row 1 has world y 2.25, which gives 75.5 and so pixel
    // row 76.
    const int pixelRow = static_cast<int>(std::lround(80 - 2 * (1.0 + row * 1.25)));
    EXPECT_EQ(PixelAt(30, pixelRow), RGB(10 * look, 255 - 10 * look, 40)) << row;
  }
  EXPECT_EQ(PixelAt(70, 60), kBlack) << "the box's left side, in the colour its record gives";
  HDC dc = GetDC(view().window());
  // The topmost line of the list is on pixel row 6, so pixel (1, 0) turns black through this line
  // alone. LineTo leaves out its end point, which is why the pixel read lies inside the line.
  MoveToEx(dc, 0, 0, nullptr);
  LineTo(dc, 3, 0);
  EXPECT_EQ(GetPixel(dc, 1, 0), kBlack) << "a new DC draws with the stock pen";
  ReleaseDC(view().window(), dc);
  viewSet().RemoveDisplayList(list->Unknown());
}

TEST_F(RenderViewTest, TheSvgPictureShowsWhatTheListsDrawAfterTheElements) {
  FileLine({0, 20}, {50, 20}, kBlack);
  const std::string without = host::DrawDocumentSvg(application_->document(), view());
  EXPECT_EQ(without.find("display-lists"), std::string::npos);
  auto list = TestList::Create(&viewSet());
  list->colourGiven = true;
  list->colour = kHighlight;
  list->lines.push_back(Segment({10, 0}, {10, 40}));
  viewSet().AddDisplayList(list->Unknown(), nullptr);
  const std::string with = host::DrawDocumentSvg(application_->document(), view());
  // The group appears once a list is attached. Its position serves twice: it has to follow the
  // element's line, and the search below starts from it so that the element cannot be taken for
  // the list's line.
  const std::size_t lists = with.find("<g class=\"display-lists\">");
  ASSERT_NE(lists, std::string::npos);
  EXPECT_GT(lists, with.find("class=\"line\""));
  const std::string listLine =
      "<line x1=\"20.000\" y1=\"80.000\" x2=\"20.000\" y2=\"0.000\" fill=\"none\" stroke=\"#ff8000\"";
  EXPECT_NE(with.find(listLine, lists), std::string::npos);
  // (20, 10) is on the list's line. Nothing here calls Paint, so colour at this pixel would mean
  // that making the SVG had drawn into the window.
  EXPECT_EQ(PixelAt(20, 10), kWhite) << "the raster is not drawn into";
  viewSet().RemoveDisplayList(list->Unknown());
}

TEST_F(RenderViewTest, TheViewSetEnumeratesTheViewsShowingAList) {
  auto list = TestList::Create(&viewSet());
  ComPtr<IEnumUnknown> views;
  ASSERT_EQ(viewSet().GetViews(list->Unknown(), views.Out()), S_OK);
  IUnknown* found[2] = {};
  // Starts at a value that Next cannot return for two slots, so the 0 below proves that Next wrote
  // the count even though it found nothing.
  ULONG fetched = 9;
  EXPECT_EQ(views->Next(2, found, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 0u);
  viewSet().AddDisplayList(list->Unknown(), view().Unknown());
  ASSERT_EQ(viewSet().GetViews(list->Unknown(), views.Out()), S_OK);
  // S_FALSE means fewer than the two asked for, not failure; the count tells how many slots are
  // filled.
  ASSERT_EQ(views->Next(2, found, &fetched), S_FALSE);
  ASSERT_EQ(fetched, 1u);
  EXPECT_EQ(found[0], view().Unknown());
  // Next hands each item out with a reference that the caller has to release.
  found[0]->Release();
  viewSet().RemoveDisplayList(list->Unknown());
}

TEST_F(RenderViewTest, AnInjectedFailureOfTheViewSetChangesNothing) {
  auto list = TestList::Create(&viewSet());
  // This failure comes before the list is asked to make its set, so setId stays 0. The later one
  // strikes inside the list's own CreateGraphicSet call, and the view set has to pass that answer
  // on and keep the list unattached.
  host::FailCall("IZViewSet::AddDisplayList", E_OUTOFMEMORY);
  EXPECT_EQ(viewSet().AddDisplayList(list->Unknown(), nullptr), E_OUTOFMEMORY);
  EXPECT_TRUE(viewSet().DisplayListsOf(&view()).empty());
  EXPECT_EQ(list->setId, 0);
  host::FailCall("IZGraphicSets::CreateGraphicSet", E_FAIL);
  EXPECT_EQ(viewSet().AddDisplayList(list->Unknown(), nullptr), E_FAIL) << "the list's own answer";
  EXPECT_TRUE(viewSet().DisplayListsOf(&view()).empty());
  // Injected failures are set through free functions rather than on this fixture's objects, so
  // they are cleared before anything else is called.
  host::ClearInjectedFailures();
  viewSet().RemoveDisplayList(list->Unknown());
}

TEST_F(RenderViewTest, GraphicSetsRefuseWhatTheyDoNotHold) {
  ComPtr<IZGraphicSets> sets = QueryPtr<IZGraphicSets>(viewSet().Unknown());
  LONG id = 0;
  EXPECT_EQ(sets->CreateGraphicSet(&id, 2), E_INVALIDARG);
  ASSERT_EQ(sets->CreateGraphicSet(&id, 1), S_OK);
  EXPECT_EQ(sets->OpenGraphicSet(id + 1), E_INVALIDARG);
  const Line2d line = Segment({0, 0}, {1, 1});
  EXPECT_EQ(QueryPtr<IZGeometryDraw>(sets.Get())->Draw(&line, kCurveKindLine, nullptr, nullptr), E_UNEXPECTED)
      << "drawing needs an open set";
  ASSERT_EQ(sets->OpenGraphicSet(id), S_OK);
  // Draw answers S_OK for a curve kind that GetRenderRange2d refuses with E_INVALIDARG.
  EXPECT_EQ(QueryPtr<IZGeometryDraw>(sets.Get())->Draw(&line, 0x91, nullptr, nullptr), S_OK);
  // Deleting works while the set is open and ends its id at once, so the close that follows is
  // refused.
  EXPECT_EQ(sets->DeleteGraphicSet(id), S_OK);
  EXPECT_EQ(sets->CloseGraphicSet(id), E_INVALIDARG);
  ComPtr<IUnknown> viewGraphics;
  EXPECT_EQ(view().GetGraphicSet(2, viewGraphics.Out()), E_INVALIDARG);
  EXPECT_EQ(sets->AddToViewGraphics(id, view().Unknown()), E_INVALIDARG) << "a view is not its graphic set";
}

TEST_F(RenderViewTest, ContextsAndTransforms) {
  GraphicContext context;
  EXPECT_EQ(ConstructGraphicContext(nullptr, kContextPlain, &context), E_INVALIDARG);
  EXPECT_EQ(ConstructGraphicContext(view().Unknown(), 4, &context), E_INVALIDARG);
  // A stale value, put there to show that constructing resets the context.
  context.dynamics = 1;
  ASSERT_EQ(ConstructGraphicContext(view().Unknown(), kContextReplacing, &context), S_OK);
  EXPECT_EQ(context.dynamics, 0);
  EXPECT_EQ(context.hasTransform, 0);
  Matrix3d transform{};
  EXPECT_EQ(view().GetTransform(2, &transform), E_INVALIDARG);
  ASSERT_EQ(view().GetTransform(1, &transform), S_OK);
  // Stores the matrix and raises hasTransform, which constructing had left at 0.
  SetContextMatrix3d(&context, &transform);
  EXPECT_EQ(context.hasTransform, 1);
  EXPECT_EQ(context.transform.m[0][0], 1.0);
  EXPECT_EQ(context.transform.m[0][3], 0.0);
}

TEST_F(RenderViewTest, RenderRangesCoverTheCurveWithAPixelMargin) {
  // The end lies below the start, so the low y has to come from the end point: the range is
  // sorted, not copied from start to end.
  const Line2d line = Segment({1, 2}, {5, -3});
  Range2d range{};
  MarginRecord margin;
  ASSERT_EQ(GetRenderRange2d(kCurveKindLine, &line, nullptr, &range, &margin), S_OK);
  EXPECT_DOUBLE_EQ(range.low.x, 1.0);
  EXPECT_DOUBLE_EQ(range.low.y, -3.0);
  EXPECT_DOUBLE_EQ(range.high.x, 5.0);
  EXPECT_GT(margin.pixels, 0u);
  const Point2d point{7, 8};
  // The margin may be null, and the range left from the line is replaced rather than widened.
  ASSERT_EQ(GetRenderRange2d(kCurveKindPoint, &point, nullptr, &range, nullptr), S_OK);
  EXPECT_DOUBLE_EQ(range.high.y, 8.0);
  EXPECT_EQ(GetRenderRange2d(0x91, &line, nullptr, &range, nullptr), E_INVALIDARG);
}

// The scale is world units per pixel and the origin is the lower-left corner, which is pixel (0,
// 80), one row below the last raster row. At scale 0.5, pixel (37, 12) is world (18.5, 34). The
// way back has to land on the same whole pixels in spite of floating-point error at the other
// scales.
TEST_F(RenderViewTest, PixelsAndWorldConvertBothWaysAtSeveralZooms) {
  struct Case {
    double scale;
    double originX;
    double originY;
  };
  for (const Case& zoom : {Case{0.5, 0, 0}, Case{0.01, -3, 2}, Case{7.5, 100, -40}}) {
    SCOPED_TRACE(zoom.scale);
    view().SetGeometry(host::ViewWindow{100, 80, zoom.scale, zoom.originX, zoom.originY});
    const POINT pixels[] = {{0, 80}, {100, 0}, {37, 12}};
    Point3d world[3];
    ASSERT_EQ(view().WindowToWorld(3, pixels, world), S_OK);
    EXPECT_DOUBLE_EQ(world[0].x, zoom.originX);
    EXPECT_DOUBLE_EQ(world[0].y, zoom.originY) << "the lower-left corner";
    EXPECT_DOUBLE_EQ(world[1].x, zoom.originX + 100 * zoom.scale);
    EXPECT_DOUBLE_EQ(world[1].y, zoom.originY + 80 * zoom.scale);
    POINT back[3];
    ASSERT_EQ(view().WorldToWindow(3, world, back), S_OK);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i], pixels[i]);
  }
}

}  // namespace

// An unturned box is drawn through its corners alone: exactly the pixels of
// its four edges, corners included, and those the window holds when it
// reaches beyond the window.
TEST_F(RenderViewTest, AnUnturnedBoxOutlinesExactlyTheEdgesOfItsRoundedCorners) {
  struct Case {
    const char* meaning;
    Point2d low, high;  // world corners
  };
  // The first box rounds to columns 21 to 40 and rows 29 to 60. The second has its left edge at -6
  // and its top at -15, so just its right edge on column 17 and its bottom on row 19 show. The
  // third spans rows 39 and 40, so its two long edges touch with nothing between.
  const Case cases[] = {
      {"inside the window", {10.3, 10.2}, {20.1, 25.7}},
      {"beyond the left and top edges", {-3.2, 30.4}, {8.6, 47.3}},
      {"one pixel tall", {5.0, 20.0}, {15.0, 20.4}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.meaning);
    auto list = TestList::Create(&viewSet());
    Box2d box{};
    ASSERT_EQ(CreateRectangle2d(&box, each.low, each.high.x - each.low.x, each.high.y - each.low.y, 0.0), 0);
    list->boxes.push_back(box);
    ASSERT_EQ(viewSet().AddDisplayList(list->Unknown(), nullptr), S_OK);
    viewSet().Paint(view());
    // Each corner is rounded by itself, and y after it is flipped: 25.7 becomes 28.6 and then row
    // 29. Rounding a width or height instead could move an edge by a pixel.
    const long left = std::lround(2 * each.low.x), right = std::lround(2 * each.high.x);
    const long top = std::lround(80 - 2 * each.high.y), bottom = std::lround(80 - 2 * each.low.y);
    for (long y = 0; y < 80; ++y) {
      for (long x = 0; x < 100; ++x) {
        // The bounds come first because x == left alone would hold for the whole column, beyond
        // the ends of the box.
        const bool onEdge = x >= left && x <= right && y >= top && y <= bottom &&
                            (x == left || x == right || y == top || y == bottom);
        // Stops at the first wrong pixel instead of reporting up to 8000 of them.
        ASSERT_EQ(PixelAt(x, y), onEdge ? kBlack : kWhite) << "pixel " << x << ", " << y;
      }
    }
    ASSERT_EQ(viewSet().RemoveDisplayList(list->Unknown()), S_OK);
  }
}
