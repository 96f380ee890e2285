// View/world conversions at several zooms and window positions, both ways,
// pixel lengths and their rounding, and what a missing view leaves alone.
#include <gtest/gtest.h>

#include "framework/locate/view_conversions.h"
#include "locate_fixture.h"

namespace {

// EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, enough for the rounding
// of the scale arithmetic and no more.
void ExpectPoint(Point2d point, double x, double y) {
  EXPECT_DOUBLE_EQ(point.x, x);
  EXPECT_DOUBLE_EQ(point.y, y);
}

struct Zoom {
  const char* name;
  double scale;  // world units per pixel
  double originX;
  double originY;
};

// The world origin falls on a pixel of the window, so a length measured from
// it rounds as the length itself does.
constexpr Zoom kZooms[] = {
    {"one unit a pixel", 1.0, 0.0, 0.0},
    {"zoomed in", 0.25, -5.0, 2.5},
    {"zoomed out", 8.0, -400.0, -800.0},
};

class LocatorConversionsTest : public LocateFixture, public ::testing::WithParamInterface<Zoom> {
 protected:
  void SetUp() override {
    // The base class starts the application, and the view changed below exists only after that.
    LocateFixture::SetUp();
    const Zoom& zoom = GetParam();
    application_->view().SetGeometry(host::ViewWindow{200, 100, zoom.scale, zoom.originX, zoom.originY});
  }
  // A borrowed pointer: no reference is added, so callers must not release it.
  IZViewGraphics* graphics() { return &application_->view(); }
  // The window's rows count down from its top edge, 100 pixels high.
  Point2d Expected(ViewPoint p) const {
    // Zoomed in, pixel (37, 81) becomes x = -5 + 37 * 0.25 = 4.25 and y = 2.5 + (100 - 81) * 0.25
    // = 7.25.
    const Zoom& zoom = GetParam();
    return Point2d{zoom.originX + p.x * zoom.scale, zoom.originY + (100 - p.y) * zoom.scale};
  }
};

TEST_P(LocatorConversionsTest, PixelsAndWorldPointsConvertBothWays) {
  // The last pixel lies outside the 200 x 100 window, to the left and below: conversions must not
  // clip to the window.
  for (const ViewPoint pixel : {ViewPoint{0, 0}, ViewPoint{37, 81}, ViewPoint{199, 99}, ViewPoint{-20, 130}}) {
    Point2d world{};
    ASSERT_EQ(ConvertViewToWorld(graphics(), &pixel, &world), S_OK);
    ExpectPoint(world, Expected(pixel).x, Expected(pixel).y);
    Point2d viaView{};
    ASSERT_EQ(ConvertViewToWorldQI(view(), &pixel, &viaView), S_OK);
    ExpectPoint(viaView, world.x, world.y);

    // None of the pixels has a coordinate of -1, so an output that was never written would show.
    ViewPoint back{-1, -1};
    ASSERT_EQ(ConvertWorldToView(graphics(), &world, &back), S_OK);
    EXPECT_EQ(back.x, pixel.x);
    EXPECT_EQ(back.y, pixel.y);
    ViewPoint backViaView{-1, -1};
    ASSERT_EQ(ConvertWorldToViewQI(view(), &world, &backViaView), S_OK);
    EXPECT_EQ(backViaView.x, pixel.x);
    EXPECT_EQ(backViaView.y, pixel.y);
  }
}

TEST_P(LocatorConversionsTest, PixelDistancesHaveTheirWorldLength) {
  const double scale = GetParam().scale;
  double length = -1.0;
  ASSERT_EQ(ConvertPixelsToWorld(graphics(), 10, &length), S_OK);
  EXPECT_DOUBLE_EQ(length, 10 * scale);
  ASSERT_EQ(ConvertPixelsToWorldQI(view(), 3, &length), S_OK);
  EXPECT_DOUBLE_EQ(length, 3 * scale);
  ASSERT_EQ(ConvertPixelsToWorldQI(view(), 0, &length), S_OK);
  EXPECT_DOUBLE_EQ(length, 0.0);
}

TEST_P(LocatorConversionsTest, WorldDistancesRoundHalfAPixelUp) {
  const double scale = GetParam().scale;
  const struct {
    double pixels;
    int expected;
  } cases[] = {{2.5, 3}, {2.49, 2}, {0.0, 0}, {0.4, 0}, {12.0, 12}};
  for (const auto& c : cases) {
    int pixels = -1;
    // The input is a world length, so the pixel count is scaled first. Zoomed out, 2.5 pixels are
    // 20 units and come back as 3, while 2.49 pixels come back as 2.
    ASSERT_EQ(ConvertWorldToPixelsQI(view(), c.pixels * scale, &pixels), S_OK);
    EXPECT_EQ(pixels, c.expected) << c.pixels << " pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, LocatorConversionsTest, ::testing::ValuesIn(kZooms),
                         [](const ::testing::TestParamInfo<Zoom>& param) {
                           std::string name = param.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "zoomed in" becomes "zoomed_in".
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

using LocatorConversionsWithoutViewTest = LocateFixture;

TEST_F(LocatorConversionsWithoutViewTest, AMissingViewLeavesTheOutputAlone) {
  const ViewPoint pixel{5, 5};
  Point2d world{7.0, 8.0};
  // The result is S_OK even though nothing is converted, so a caller can't learn from it that the
  // view was missing. The preset 7 and 8 show that the output was left alone.
  EXPECT_EQ(ConvertViewToWorld(nullptr, &pixel, &world), S_OK);
  EXPECT_EQ(ConvertViewToWorldQI(nullptr, &pixel, &world), S_OK);
  ExpectPoint(world, 7.0, 8.0);
  double length = 4.0;
  EXPECT_EQ(ConvertPixelsToWorld(nullptr, 3, &length), S_OK);
  EXPECT_EQ(ConvertPixelsToWorldQI(nullptr, 3, &length), S_OK);
  EXPECT_EQ(length, 4.0);
  int pixels = 9;
  EXPECT_EQ(ConvertWorldToPixelsQI(nullptr, 3.0, &pixels), S_OK);
  EXPECT_EQ(pixels, 9);
  ViewPoint out{3, 4};
  EXPECT_EQ(ConvertWorldToView(nullptr, &world, &out), S_OK);
  EXPECT_EQ(out.x, 3);
  // The QI form clears its output first.
  EXPECT_EQ(ConvertWorldToViewQI(nullptr, &world, &out), S_OK);
  EXPECT_EQ(out.x, 0);
  EXPECT_EQ(out.y, 0);
}

TEST_F(LocatorConversionsWithoutViewTest, AnObjectThatIsNoViewCountsAsMissing) {
  // A line is a valid object but does not offer the view's interface. The failed query is treated
  // like a null view: S_OK and an untouched output.
  auto line = FileLine({0, 0}, {1, 1});
  Point2d world{7.0, 8.0};
  const ViewPoint pixel{5, 5};
  EXPECT_EQ(ConvertViewToWorldQI(line->Unknown(), &pixel, &world), S_OK);
  ExpectPoint(world, 7.0, 8.0);
}

}  // namespace
