// What a chamfer dragged by its line shows besides itself: the line from
// its first end to the corner and the markers of its legs beyond its ends,
// gone again once it is dropped. Read from the view's pixels, which the
// markers are put on directly.
#include "platform/win32/gdi.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

class ChamferHandleTest : public PlacementScriptTest {
 protected:
  // The view of the scripts: 0.05 units a pixel, (-2, -2) at the bottom left.
  static POINT PixelOf(Point2d world) {
    return POINT{static_cast<LONG>((world.x + 2.0) / 0.05), static_cast<LONG>(300.0 - (world.y + 2.0) / 0.05)};
  }
  // How many pixels within `reach` of the point differ from the sheet's.
  int MarkedPixelsAround(Point2d world, int reach) {
    HWND window = application_->view().window();
    HDC dc = GetDC(window);
    const platform::RasterView raster = platform::ReadRaster(dc);
    const DWORD sheet = raster.pixels[20 * raster.width + 380];
    const POINT centre = PixelOf(world);
    int marked = 0;
    for (LONG y = centre.y - reach; y <= centre.y + reach; ++y) {
      for (LONG x = centre.x - reach; x <= centre.x + reach; ++x) {
        if (raster.pixels[y * raster.width + x] != sheet) ++marked;
      }
    }
    ReleaseDC(window, dc);
    return marked;
  }
};

constexpr const char* kDraggedChamfer =
    "view 400 300 0.05 -2 -2\n"
    "run Line_Command\nmove -1 0\nclick -1 0\nmove 10 0\nclick 10 0\nrclick 10 0\n"
    "run Line_Command\nmove 0 -1\nclick 0 -1\nmove 0 10\nclick 0 10\nrclick 0 10\n"
    "run Chamfer_Command\nkeyin 1300 2\nkeyin 1312 3\nmove 5 0\nclick 5 0\nmove 0 5\nclick 0 5\nkey ESC\n"
    "run NWArrow2d_Command\nmove 1 1.5\nclick 1 1.5\ndown 1 1.5\nmove 1.5 2.25\nmove 2 3\n";

TEST_F(ChamferHandleTest, TheDragShowsTheLineToTheCornerAndTheLegMarkersUntilTheDrop) {
  ASSERT_EQ(Run(kDraggedChamfer), "");
  // Dragged through (2, 3) the chamfer runs from (4, 0) to (0, 6); each
  // marker lies on its leg just beyond the chamfer's end.
  const Point2d markers[2] = {{4.45, 0.0}, {0.0, 6.45}};
  const Point2d towardsCorner{2.0, 0.0};
  int shown[2] = {};
  for (int i = 0; i < 2; ++i) shown[i] = MarkedPixelsAround(markers[i], 4);
  EXPECT_GT(MarkedPixelsAround(towardsCorner, 2), 0) << "the line from the first end to the corner";
  ASSERT_EQ(Run("up 2 3\n"), "");
  EXPECT_EQ(MarkedPixelsAround(towardsCorner, 2), 0);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "first leg's marker" : "second leg's marker");
    // The leg alone crosses the box once the marker is gone.
    EXPECT_GT(shown[i], MarkedPixelsAround(markers[i], 4) + 20);
  }
}

}  // namespace
