// The rectangle and group handle objects: handles set straight on the
// element with no snap, the hidden centre grabbing nothing, body drags of
// any element moving every operand, and the held element forgotten when it
// stops being an operand.
#include <gtest/gtest.h>

#include <numbers>

#include "editing/group_hso.h"
#include "editing/rect_hso.h"
#include "host/elements/group_element.h"
#include "host/elements/iz_rectangle2d.h"
#include "tests/editing/hso_fixture.h"

namespace {

// Drags rectangles and groups by their handles and bodies and compares the outcome with boxes and
// points worked out by hand. Rectangles are read back here as origin, width and height, without
// the axis direction; groups are judged by what happened to their members. Several tests also use
// a line that is filed but not selected, to show which grabs of a foreign element the operands
// follow. A failed read ends this helper but not the test that called it.
void ExpectBox(IUnknown* element, Point2d origin, double width, double height) {
  Box2d box{};
  ASSERT_EQ(host::QueryPtr<IZRectangle2d>(element)->GetCurve(&box), S_OK);
  EXPECT_NEAR(box.origin.x, origin.x, 1e-9);
  EXPECT_NEAR(box.origin.y, origin.y, 1e-9);
  EXPECT_NEAR(box.width, width, 1e-9);
  EXPECT_NEAR(box.height, height, 1e-9);
}

class RectHsoTest : public HandleObjectTest<HdlSvcObjectRect2D> {
 protected:
  // Origin (40, 10), width 30 up the y axis, height 20 towards -x.
  IUnknown* AddUprightRectangle() {
    const Box2d box{{40, 10}, {0.0, 1.0}, 30, 20};
    IUnknown* element = nullptr;
    EXPECT_EQ(HCreateRectangle2d(nullptr, &box, nullptr, &element, 0), S_OK);
    return AddOperand(Keep(element));
  }
};

TEST_F(RectHsoTest, ACornerOrASideHandleLandsOnThePointer) {
  struct Case {
    const char* name;
    Point2d from;
    Point2d to;
    Point2d origin;
    double width;
    double height;
  };
  const Case cases[] = {
      {"corner 2", {20, 40}, {15, 46}, {40, 10}, 36, 25},
      {"side 4", {40, 25}, {46, 28}, {46, 10}, 30, 26},
  };
  // Corner 2 lies opposite the origin, so (15, 46) gives width 46 - 10 = 36 and height 40 - 15 =
  // 25. Side 4 holds the origin and takes just the x of its pointer: the origin moves to x = 46
  // and the height becomes 46 - 20 = 26.
  for (const Case& drag : cases) {
    SCOPED_TRACE(drag.name);
    IUnknown* rectangle = AddUprightRectangle();
    // A line end beside the release point, which an inference would snap to.
    FileLine({drag.to.x + 2, drag.to.y + 1}, {drag.to.x + 60, drag.to.y + 1});
    const HandleHit grab = HitAt(drag.from);
    ASSERT_NE(grab.keyPoint, kWholeElement);
    Drag(grab, 0, {Pixel(drag.from), Pixel({drag.from.x + 1, drag.from.y + 2}), Pixel(drag.to)});
    ExpectBox(rectangle, drag.origin, drag.width, drag.height);
    EXPECT_TRUE(Relationships().empty());
    ASSERT_EQ(handles()->RemoveAllOperands(), S_OK);
  }
}

TEST_F(RectHsoTest, TheHiddenCentreGrabsNothing) {
  AddUprightRectangle();
  // (30, 25) is the middle of the box, and the interior does not count as a body hit either.
  EXPECT_EQ(HitAt({30, 25}).element, nullptr);
}

TEST_F(RectHsoTest, AnotherElementsHandleGrabTakesNoPartButItsBodyGrabMovesTheRectangle) {
  IUnknown* rectangle = AddUprightRectangle();
  IUnknown* line = FileLine({100, 100}, {200, 100});
  HandleHit end{line, 1, 0.0};
  // The line is no operand, and a grab of its end point concerns the line alone, so S_FALSE is
  // returned. No drop is needed before the next drag begins.
  EXPECT_EQ(handles()->BeginDrag(&end, 0, 0, 10, 10), S_FALSE);
  Drag(HandleHit{line, kWholeElement, 0.0}, 0, {Pixel({150, 100}), Pixel({155, 103}), Pixel({160, 105})});
  ExpectBox(rectangle, {50, 15}, 30, 20);
}

TEST_F(RectHsoTest, ARectangleRemovedDuringTheDragIsLetAlone) {
  IUnknown* rectangle = AddUprightRectangle();
  HandleHit grab = HitAt({20, 40});
  const ViewPoint press = Pixel({20, 40});
  const ViewPoint moved = Pixel({15, 46});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  // The grab still names the rectangle after this. The later step and the drop must succeed
  // without writing to it.
  ASSERT_EQ(handles()->RemoveOperand(rectangle), S_OK);
  ASSERT_EQ(handles()->DragStep(&grab, 0, 0, moved.x, moved.y), S_OK);
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, moved.x, moved.y), S_OK);
  ExpectBox(rectangle, {40, 10}, 30, 20);
}

class GroupHsoTest : public HandleObjectTest<HdlSvcObjectGroup> {
 protected:
  IUnknown* AddGroup(std::initializer_list<IUnknown*> members) {
    auto group = host::GroupElement::Create();
    EXPECT_EQ(application_->document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
    for (IUnknown* member : members) EXPECT_EQ(group->AddMember(member, nullptr), S_OK);
    IUnknown* element = group->Unknown();
    // Gives Keep a reference of its own, like the one a create function hands out.
    element->AddRef();
    return AddOperand(Keep(element));
  }
};

TEST_F(GroupHsoTest, ABoxCornerScalesTheMembersAboutTheOppositeCorner) {
  IUnknown* line = FileLine({0, 0}, {20, 0});
  IUnknown* point = FilePoint({10, 10});
  AddGroup({line, point});
  const HandleHit grab = HitAt({20, 10});
  ASSERT_EQ(grab.keyPoint, 2);
  // The members span (0, 0) to (20, 10). The pointer (30, 20) is projected on that diagonal: (30 *
  // 20 + 20 * 10) / 500 = 1.6, one factor for both axes, so 20 becomes 32 and 10 becomes 16.
  Drag(grab, 0, {Pixel({20, 10}), Pixel({25, 15}), Pixel({30, 20})});
  ExpectEnds(line, {0, 0}, {32, 0});
  ExpectPoint(point, {16, 16});
}

TEST_F(GroupHsoTest, TheCentreHandleMovesTheWholeGroup) {
  IUnknown* line = FileLine({0, 0}, {40, 0});
  IUnknown* point = FilePoint({20, 30});
  AddGroup({line, point});
  const HandleHit grab = HitAt({20, 15});
  // Unlike a rectangle's centre, the middle of a group's box can be grabbed, and it stands for the
  // whole element.
  ASSERT_EQ(grab.keyPoint, kWholeElement);
  Drag(grab, 0, {Pixel({20, 15}), Pixel({25, 17}), Pixel({30, 20})});
  ExpectEnds(line, {10, 5}, {50, 5});
  ExpectPoint(point, {30, 35});
}

TEST_F(GroupHsoTest, AnotherElementsHandleDragLeavesTheGroupAlone) {
  IUnknown* member = FileLine({0, 0}, {40, 0});
  AddGroup({member, FilePoint({20, 30})});
  IUnknown* line = FileLine({100, 100}, {200, 100});
  HandleHit end{line, 2, 0.0};
  EXPECT_EQ(handles()->BeginDrag(&end, 0, 0, 10, 10), S_FALSE);
  ExpectEnds(member, {0, 0}, {40, 0});
}

}  // namespace
