// The element a placement command shows while the pointer moves is drawn
// over the view's kept picture, and only until it is placed or dropped:
// then the picture holds it as any element, or nothing of it.
#include <string>

#include "host/elements/element_base.h"
#include "tests/placement/placement_script_fixture.h"

namespace {

class WorkingElementPlacementTest : public PlacementScriptTest {
 protected:
  std::size_t DrawnOverPicture() {
    std::size_t count = 0;
    for (const host::ComPtr<IUnknown>& filed : application_->document().filed()) {
      const host::ElementBase* element = host::ElementOf(filed.Get());
      count += element != nullptr && element->drawnOverPicture();
    }
    return count;
  }
};

TEST_F(WorkingElementPlacementTest, OnlyTheElementFollowingThePointerIsDrawnOverThePicture) {
  struct Case {
    const char* name;
    const char* start;  // the command running, its element following the pointer
  };
  const Case cases[] = {
      {"line", "run Line_Command\nmove 150 120\nclick 150 120\nmove 230 170\n"},
      {"circle about a centre", "run Circle_Command CENTER\nmove 200 150\nclick 200 150\nmove 240 170\n"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    ASSERT_EQ(Run(each.start), "");
    EXPECT_EQ(DrawnOverPicture(), 1u);
    // Placed, it is an element as any other.
    ASSERT_EQ(Run("click 246 173\n"), "");
    EXPECT_EQ(DrawnOverPicture(), 0u);
    const std::size_t placed = ElementCount();
    // Dropped midway, it leaves the document and the picture.
    ASSERT_EQ(Run("move 260 180\nmove 270 190\nkey ESC\nkey ESC\n"), "");
    EXPECT_EQ(DrawnOverPicture(), 0u);
    EXPECT_EQ(ElementCount(), placed);
    for (const host::ComPtr<IUnknown>& element : application_->document().filed()) {
      application_->document().RemoveElement(element.Get());
    }
  }
}

}  // namespace
