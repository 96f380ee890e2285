// What the view shows while working copies follow the pointer over the kept
// picture of the drawing: at every moment what a fresh repaint draws, the
// copies where the pointer took them and nowhere else; after Esc the
// picture from before the command, and a kept copy drawn as any element.
#include <algorithm>
#include <vector>

#include "host/render/view_set.h"
#include "tests/fixtures/window_pixels.h"
#include "tests/placement/mixed_drawing.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

class MovePreviewPictureTest : public PlacementScriptTest {
 protected:
  void SetUp() override {
    PlacementScriptTest::SetUp();
    std::string error;
    // Three lines in their own corner of the view, over a scattered drawing.
    nlohmann::json document = drawing_fixture::DocumentOf(drawing_fixture::MixedElements(300, -100.0, 600.0, 4), 304);
    const nlohmann::json style = {{"color", 0}, {"dash", 1}, {"name", "Normal"}, {"width", 0.0}};
    for (int id = 1; id <= 3; ++id) {
      const double y = 250.0 + 5.0 * id;
      document["elements"].push_back({{"id", id},
                                      {"kind", "line"},
                                      {"owner", 0},
                                      {"geometry", {{"start", {20.0, y}}, {"end", {60.0, y}}}},
                                      {"style", style}});
    }
    ASSERT_TRUE(host::LoadDocument(application_->document(), document, &error)) << error;
    ASSERT_EQ(Run(kView), "");
    before_ = FreshRepaint();
  }
  std::vector<DWORD> WindowPixels() {
    // Once the input is handled, the message loop paints what was invalidated.
    host::ViewSetOf(application_->view()).Update(0);
    return ::WindowPixels(application_->view());
  }
  std::vector<DWORD> FreshRepaint() { return ::FreshRepaint(application_->view()); }
  // The pixels of the view rectangle between the two world corners that are not white.
  std::size_t DrawnIn(const std::vector<DWORD>& pixels, double x1, double y1, double x2, double y2) const {
    const POINT a = application_->view().ToPixel(x1, y1);
    const POINT b = application_->view().ToPixel(x2, y2);
    const int width = application_->view().geometry().width;
    std::size_t count = 0;
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
      for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
        count += (pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF) != 0xFFFFFF;
      }
    }
    return count;
  }

  std::vector<DWORD> before_;
};

TEST_F(MovePreviewPictureTest, CopiesFollowThePointerAsAFreshRepaintDrawsThem) {
  ASSERT_EQ(Run("select 1 2 3\nrun Move_Command\nmove 40 260\nclick 40 260\n"), "");
  // The copies pass over the scattered drawing to the lower right of the view.
  for (const char* target : {"move 120 180", "move 200 120", "move 300 100", "move 240 40"}) {
    ASSERT_EQ(Run(target), "");
    const std::vector<DWORD> shown = WindowPixels();
    EXPECT_EQ(Differing(shown, FreshRepaint()), 0u) << target;
  }
  EXPECT_GT(DrawnIn(WindowPixels(), 220, 30, 260, 50), DrawnIn(before_, 220, 30, 260, 50));
  ASSERT_EQ(Run("key ESC\n"), "");
  const std::vector<DWORD> ended = WindowPixels();
  EXPECT_EQ(Differing(ended, before_), 0u);
  EXPECT_EQ(Differing(ended, FreshRepaint()), 0u);
}

TEST_F(MovePreviewPictureTest, AKeptCopyIsDrawnAsAnyElement) {
  ASSERT_EQ(Run("select 1 2 3\nrun Move_Command\npress 1208\nmove 40 260\nclick 40 260\nmove 240 40\n"
                "click 240 40\nkey ESC\n"),
            "");
  const std::vector<DWORD> ended = WindowPixels();
  EXPECT_EQ(Differing(ended, FreshRepaint()), 0u);
  EXPECT_GT(DrawnIn(ended, 220, 30, 260, 50), DrawnIn(before_, 220, 30, 260, 50));
  EXPECT_EQ(DrawnIn(ended, 20, 250, 60, 270), DrawnIn(before_, 20, 250, 60, 270));
}

}  // namespace
