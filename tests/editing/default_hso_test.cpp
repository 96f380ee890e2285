// The default handle object: a key point follows the pointer exactly (key
// point 0 only at the release), a body grab finds an operand among the
// members of the element under the pointer, and unknown key points take no
// part.
#include <gtest/gtest.h>

#include "editing/default_hso.h"
#include "host/elements/group_element.h"
#include "host/elements/text_box_element.h"
#include "tests/editing/hso_fixture.h"

namespace {

// Drags text boxes and grouped lines through the default handle object and compares the corners or
// ends with the pointer's path. Drags that must be checked halfway are made call by call, the
// others through Drag. The fixture adds a text box both to the document and to the operands, and
// its two corners show which key point moved.
class DefaultHsoTest : public HandleObjectTest<HdlSvcObjectDefault2D> {
 protected:
  host::TextBoxElement* AddTextBox(Point2d corner, Point2d opposite) {
    auto box = host::TextBoxElement::Create();
    EXPECT_TRUE(box->SetCorners(corner, opposite));
    EXPECT_EQ(application_->document().AddObject(box->Unknown(), nullptr, nullptr, nullptr), S_OK);
    // One more reference for Keep, since the local box releases its own on return. The raw pointer
    // handed back relies on the references that remain.
    box->Unknown()->AddRef();
    AddOperand(Keep(box->Unknown()));
    return box.Get();
  }
  static void ExpectCorners(const host::TextBoxElement* box, Point2d corner, Point2d opposite) {
    EXPECT_NEAR(box->origin().x, corner.x, 1e-9);
    EXPECT_NEAR(box->origin().y, corner.y, 1e-9);
    // The box stores an origin and a size, so the opposite corner has to be worked out.
    EXPECT_NEAR(box->origin().x + box->width(), opposite.x, 1e-9);
    EXPECT_NEAR(box->origin().y + box->height(), opposite.y, 1e-9);
  }
};

TEST_F(DefaultHsoTest, TheOppositeCornerFollowsThePointerExactly) {
  host::TextBoxElement* box = AddTextBox({100, 100}, {200, 150});
  // A line end beside the path, which an inference would snap to.
  FileLine({231, 181}, {300, 300});
  HandleHit grab = HitAt({200, 150});
  ASSERT_EQ(grab.keyPoint, 2);  // the upper-right corner
  const ViewPoint press = Pixel({200, 150});
  // One unit from the line's end at (231, 181). A snap would give that point, so a corner at (230,
  // 180) shows that no inference was used.
  const ViewPoint moved = Pixel({230, 180});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  ASSERT_EQ(handles()->DragStep(&grab, 0, 0, moved.x, moved.y), S_OK);
  // This corner already follows during the step, unlike key point 0.
  ExpectCorners(box, {100, 100}, {230, 180});
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, moved.x, moved.y), S_OK);
  ExpectCorners(box, {100, 100}, {230, 180});
  EXPECT_TRUE(Relationships().empty());
}

TEST_F(DefaultHsoTest, KeyPointZeroMovesAtTheRelease) {
  host::TextBoxElement* box = AddTextBox({100, 100}, {200, 150});
  HandleHit grab = HitAt({100, 100});
  ASSERT_EQ(grab.keyPoint, 0);
  const ViewPoint press = Pixel({100, 100});
  const ViewPoint moved = Pixel({90, 95});
  const ViewPoint release = Pixel({80, 90});
  ASSERT_EQ(handles()->BeginDrag(&grab, 0, 0, press.x, press.y), S_OK);
  ASSERT_EQ(handles()->DragStep(&grab, 0, 0, moved.x, moved.y), S_OK);
  // The step to (90, 95) must leave the box alone; only the release at (80, 90) counts.
  EXPECT_NEAR(box->origin().x, 100, 1e-9);
  ASSERT_EQ(handles()->Drop(&grab, 0, 0, release.x, release.y), S_OK);
  EXPECT_NEAR(box->origin().x, 80, 1e-9);
  EXPECT_NEAR(box->origin().y, 90, 1e-9);
}

TEST_F(DefaultHsoTest, AKeyPointBeyondTheElementsTakesNoPart) {
  host::TextBoxElement* box = AddTextBox({100, 100}, {200, 150});
  // Built by hand, as no pick returns key point 10. S_FALSE tells the caller that the element sits
  // out the drag.
  HandleHit grab{box->Unknown(), 10, 0.0};
  EXPECT_EQ(handles()->BeginDrag(&grab, 0, 0, 10, 10), S_FALSE);
}

TEST_F(DefaultHsoTest, ABodyGrabFindsTheFirstOperandAmongTheMembersUnderThePointer) {
  IUnknown* first = FileLine({100, 100}, {300, 100});
  IUnknown* second = FileLine({100, 200}, {300, 200});
  auto group = host::GroupElement::Create();
  ASSERT_EQ(application_->document().AddObject(group->Unknown(), nullptr, nullptr, nullptr), S_OK);
  ASSERT_EQ(group->AddMember(first, nullptr), S_OK);
  ASSERT_EQ(group->AddMember(second, nullptr), S_OK);
  // Only the first line becomes an operand, not the group or the second line, so the grab must
  // look inside the group to find it.
  AddOperand(first);
  const HandleHit hit = HitAt({200, 102});
  EXPECT_EQ(hit.element, host::IdentityOf(first).Get());
  EXPECT_EQ(hit.keyPoint, kWholeElement);
  // The distance of a body hit is given as half the intent zone.
  EXPECT_NEAR(hit.distance, command_->intentZone() * 0.5, 1e-9);
  Drag(hit, 0, {Pixel({200, 102}), Pixel({205, 104}), Pixel({210, 112})});
  // The drag is (10, 10) in total and moves the operand only; its fellow member stays where it
  // was.
  ExpectEnds(first, {110, 110}, {310, 110});
  ExpectEnds(second, {100, 200}, {300, 200});
}

}  // namespace
