// What the view shows after commands drew over the kept picture of the
// drawing: once the command ends, the window holds exactly what a fresh
// repaint of the document draws, with nothing drawn twice or left behind.
#include <vector>

#include "host/render/view_set.h"
#include "tests/fixtures/window_pixels.h"
#include "tests/placement/mixed_drawing.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

class PointerMovePictureTest : public PlacementScriptTest {
 protected:
  std::vector<DWORD> WindowPixels() { return ::WindowPixels(application_->view()); }
  std::vector<DWORD> FreshRepaint() { return ::FreshRepaint(application_->view()); }
};

TEST_F(PointerMovePictureTest, EndedCommandLeavesWhatAFreshRepaintDraws) {
  struct Case {
    const char* name;
    const char* script;
  };
  // The view shows 400 x 300 mm; the drawing reaches past it on every side.
  // Each script passes over elements (inference graphics and the panel come
  // and go), places something, and ends the command.
  const Case cases[] = {
      {"line chain over the drawing",
       "run Line_Command\nmove 20 30\nmove 60 70\nmove 61 70\nclick 61 70\nmove 120 90\nmove 200 150\n"
       "move 250 160\nclick 250 160\nmove 300 40\nmove 180 200\nrclick 180 200\nkey ESC\n"},
      {"line dragged across the view", "run Line_Command\ndrag 10 10 390 290 40\nmove 200 20\nkey ESC\n"},
      {"circle growing and shrinking over elements",
       "run Circle_Command CENTER\nmove 200 150\nclick 200 150\nmove 260 150\nmove 330 160\nmove 210 150\n"
       "move 240 180\nclick 240 180\nmove 100 100\nkey ESC\n"},
      {"circle command ended midway", "run Circle_Command CENTER\nmove 150 120\nclick 150 120\nmove 190 160\n"
                                      "key ESC\nkey ESC\n"},
      {"stroke of a line", "run Line_Command\nstroke 30 250 80 230 130 210 180 190 230 170\nmove 240 160\nkey ESC\n"},
  };
  for (const Case& each : cases) {
    std::string error;
    ASSERT_TRUE(host::LoadDocument(application_->document(),
                                   drawing_fixture::DocumentOf(drawing_fixture::MixedElements(400, -100.0, 600.0), 401),
                                   &error))
        << error;
    ASSERT_EQ(Run(std::string(kView) + each.script), "") << each.name;
    // Once the input is handled, the message loop paints what was invalidated.
    host::ViewSetOf(application_->view()).Update(0);
    const std::vector<DWORD> shown = WindowPixels();
    EXPECT_EQ(Differing(shown, FreshRepaint()), 0u) << each.name;
    for (const host::ComPtr<IUnknown>& element : application_->document().filed()) {
      application_->document().RemoveElement(element.Get());
    }
  }
}

}  // namespace
