// The smart frame handle object: a corner lands exactly on the release point,
// the centre and the outline move the frame, and only body grabs of other
// elements take it along.
#include <gtest/gtest.h>

#include "editing/smart_frame_hso.h"
#include "host/elements/smart_frame_element.h"
#include "tests/editing/hso_fixture.h"

namespace {

class SmartFrameHsoTest : public HandleObjectTest<HSOSmartFrame2D> {
 protected:
  // From (100, 100), 100 wide and 60 high.
  IUnknown* AddFrame() {
    auto frame = host::SmartFrameElement::Create();
    EXPECT_TRUE(frame->SetBox(Box2d{{100, 100}, {1.0, 0.0}, 100, 60}));
    EXPECT_EQ(application_->document().AddObject(frame->Unknown(), nullptr, nullptr, nullptr), S_OK);
    frame->Unknown()->AddRef();
    return AddOperand(Keep(frame->Unknown()));
  }
  static void ExpectBox(IUnknown* frame, Point2d origin, double width, double height) {
    Box2d box{};
    ASSERT_EQ(host::QueryPtr<IZSmartFrame2d>(frame)->GetFrameBox(&box), S_OK);
    EXPECT_NEAR(box.origin.x, origin.x, 1e-9);
    EXPECT_NEAR(box.origin.y, origin.y, 1e-9);
    EXPECT_NEAR(box.width, width, 1e-9);
    EXPECT_NEAR(box.height, height, 1e-9);
  }
};

TEST_F(SmartFrameHsoTest, ACornerLandsOnTheReleasePoint) {
  IUnknown* frame = AddFrame();
  // A line end beside the release point, which an inference would snap to.
  FileLine({232, 91}, {300, 91});
  const HandleHit grab = HitAt({200, 100});
  ASSERT_EQ(grab.keyPoint, 1);
  Drag(grab, 0, {Pixel({200, 100}), Pixel({215, 95}), Pixel({230, 90})});
  ExpectBox(frame, {100, 90}, 130, 70);
  EXPECT_TRUE(Relationships().empty());
}

TEST_F(SmartFrameHsoTest, TheCentreAndTheOutlineMoveTheFrame) {
  for (const Point2d press : {Point2d{150, 130}, Point2d{150, 102}}) {
    IUnknown* frame = AddFrame();
    const HandleHit grab = HitAt(press);
    ASSERT_EQ(grab.element, host::IdentityOf(frame).Get());
    ASSERT_EQ(grab.keyPoint, kWholeElement);
    Drag(grab, 0, {Pixel(press), Pixel({press.x + 5, press.y + 5}), Pixel({press.x + 10, press.y - 20})});
    ExpectBox(frame, {110, 80}, 100, 60);
    ASSERT_EQ(handles()->RemoveAllOperands(), S_OK);
  }
}

TEST_F(SmartFrameHsoTest, OnlyBodyGrabsOfOtherElementsTakeTheFrameAlong) {
  IUnknown* frame = AddFrame();
  IUnknown* line = FileLine({0, 0}, {50, 0});
  HandleHit end{line, 1, 0.0};
  EXPECT_EQ(handles()->BeginDrag(&end, 0, 0, 10, 10), S_FALSE);
  Drag(HandleHit{line, kWholeElement, 0.0}, 0, {Pixel({25, 0}), Pixel({30, 3}), Pixel({35, 5})});
  ExpectBox(frame, {110, 105}, 100, 60);
}

}  // namespace
