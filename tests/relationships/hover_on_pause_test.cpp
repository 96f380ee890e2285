// With "ShowRelationshipOnPause" on, a pointer move lights nothing until
// the host idles; with it off the element under the pointer lights at once.
// The script runner idles after every statement, so the moves here go to
// the view's window directly.
#include "platform/win32/gdi.h"
#include "tests/relationships/relationship_fixture.h"

namespace {

class HoverOnPauseTest : public RelationshipScriptTest {
 protected:
  // The view's pixel at (x, y).
  DWORD Pixel(int x, int y) {
    HWND window = application_->view().window();
    HDC dc = GetDC(window);
    const platform::RasterView raster = platform::ReadRaster(dc);
    const DWORD pixel = raster.pixels[y * raster.width + x];
    ReleaseDC(window, dc);
    return pixel;
  }
  void MoveWithoutIdle(int x, int y) {
    SendMessage(application_->view().window(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  }
};

// The line (0, 0)-(40, 0) runs along pixel row 260 of the relationship view.
constexpr int kLineX = 100;
constexpr int kLineY = 260;

TEST_F(HoverOnPauseTest, TheElementLightsOnlyAtTheNextIdleWhenTheOptionIsOn) {
  for (const bool onPause : {false, true}) {
    SCOPED_TRACE(onPause ? "on pause" : "at every move");
    LoadElements({"line 0 0 40 0"});
    ASSERT_EQ(Run(std::string(kRelationView) + "pref 0 Kestrova ShowRelationshipOnPause " + (onPause ? "true" : "false") +
                  "\nrun Prl_Command\nmove 10 80\n"),
              "");
    const DWORD unlit = Pixel(kLineX, kLineY);
    MoveWithoutIdle(kLineX, kLineY);
    EXPECT_EQ(Pixel(kLineX, kLineY) == unlit, onPause);
    application_->commands().Idle();
    EXPECT_NE(Pixel(kLineX, kLineY), unlit);
    ASSERT_EQ(Run("key ESC\n"), "");
  }
}

}  // namespace
