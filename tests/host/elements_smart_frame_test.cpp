// The smart frame element: corners and centre as dynamic points (the centre
// standing for the whole frame), corner moves keeping the opposite corner,
// transforms, its outline, and the saved form by its kind's name.
#include <gtest/gtest.h>

#include <numbers>

#include "host/application/application.h"
#include "host/comkit/create_instance.h"
#include "host/elements/element_kinds.h"
#include "host/elements/smart_frame_element.h"
#include "host/vecmath/transform2d.h"

namespace {

using host::SmartFrameElement;

// The frame is held by its dynamic points, the interface most tests drive. The other ways in, the
// class and the frame box, are reached from that one pointer.
class SmartFrameElementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = host::Application::Start();
    ASSERT_EQ(ZCoCreateInstance(SmartFrameElement::kClassId, nullptr, CLSCTX_INPROC_SERVER, IZDynamicPoint::iid,
                                reinterpret_cast<void**>(points_.Out())),
              S_OK);
    // 10 wide along +x, 4 high, from (1, 2).
    ASSERT_TRUE(Element().SetBox(Box2d{{1, 2}, {1, 0}, 10, 4}));
  }
  void TearDown() override { application_->Shutdown(); }

  // The cast relies on SetUp having created the object with SmartFrameElement's class id.
  SmartFrameElement& Element() { return *static_cast<SmartFrameElement*>(host::ElementOf(points_.Get())); }
  Box2d Box() {
    Box2d box{};
    EXPECT_EQ(host::QueryPtr<IZSmartFrame2d>(points_.Get())->GetFrameBox(&box), S_OK);
    return box;
  }
  // Only the origin and the size are compared. A test that turns the frame has to check the axis
  // itself.
  void ExpectBox(Point2d origin, double width, double height) {
    const Box2d box = Box();
    EXPECT_NEAR(box.origin.x, origin.x, 1e-9);
    EXPECT_NEAR(box.origin.y, origin.y, 1e-9);
    EXPECT_NEAR(box.width, width, 1e-9);
    EXPECT_NEAR(box.height, height, 1e-9);
  }
  void Set(LONG index, Point2d to) {
    const Point3d at{to.x, to.y, 0.0};
    // A failed ASSERT leaves only this helper. The calling test goes on, and its next ExpectBox
    // then reports the old box.
    ASSERT_EQ(points_->SetPoint(index, &at), S_OK);
  }

  host::ComPtr<host::Application> application_;
  host::ComPtr<IZDynamicPoint> points_;
};

TEST_F(SmartFrameElementTest, TheCornersAndTheCentreAreItsPoints) {
  LONG count = 0;
  ASSERT_EQ(points_->GetCount(&count), S_OK);
  EXPECT_EQ(count, 5);
  // The corners run counterclockwise from the origin, followed by the centre at (1 + 10 / 2, 2 + 4
  // / 2) = (6, 4).
  const Point2d expected[] = {{1, 2}, {11, 2}, {11, 6}, {1, 6}, {6, 4}};
  for (LONG index = 0; index < 5; ++index) {
    SCOPED_TRACE(index);
    Point3d point{};
    LONG flags = 0;
    LONG state = 0;
    ASSERT_EQ(points_->GetPoint(index, &point, &flags, &state), S_OK);
    EXPECT_NEAR(point.x, expected[index].x, 1e-9);
    EXPECT_NEAR(point.y, expected[index].y, 1e-9);
    // 1: the point stands for the whole frame.
    EXPECT_EQ(state, index == 4 ? 1 : 2);
  }
}

TEST_F(SmartFrameElementTest, ACornerMovesWithTheOppositeOneKeptAndTheCentreMovesTheFrame) {
  // Corner 1 goes from (11, 2) to (15, 0) while corner 3 stays at (1, 6). The box then spans x
  // from 1 to 15 and y from 0 to 6.
  Set(1, {15, 0});
  ExpectBox({1, 0}, 14, 6);
  // The centre was at (8, 3), so everything shifts by (-8, -3) and the size is untouched.
  Set(4, {0, 0});
  ExpectBox({-7, -3}, 14, 6);
  // This is where corner 0 now lies. Dragging corner 2 onto it would leave neither width nor
  // height, so the move is refused and the box stays.
  const Point3d onto{-7, -3, 0.0};
  EXPECT_EQ(points_->SetPoint(2, &onto), ZE_KEYPOINT_REFUSED);
  ExpectBox({-7, -3}, 14, 6);
}

TEST_F(SmartFrameElementTest, ItTurnsAndMovesLikeARectangle) {
  // A quarter turn about the document's origin takes (1, 2) to (-2, 1) and the width axis from +x
  // to +y. The width itself does not change.
  Element().ApplyTransform(CreateRotationMatrix2d(std::numbers::pi / 2));
  const Box2d box = Box();
  EXPECT_NEAR(box.origin.x, -2, 1e-9);
  EXPECT_NEAR(box.origin.y, 1, 1e-9);
  EXPECT_NEAR(box.xAxis.y, 1, 1e-9);
  EXPECT_NEAR(box.width, 10, 1e-9);
}

TEST_F(SmartFrameElementTest, TheSavedFormReadsBackUnderItsKindsName) {
  EXPECT_STREQ(Element().KindName(), "smart-frame");
  // The name the element reports must lead back to its own class id, so that a saved kind can be
  // turned into the right element.
  const host::ElementKind* kind = host::FindElementKind("smart-frame");
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->clsid, SmartFrameElement::kClassId);
  const nlohmann::json saved = Element().SaveGeometry();
  EXPECT_EQ(saved["origin"], nlohmann::json::array({1.0, 2.0}));
  EXPECT_EQ(saved["width"], 10.0);
  auto copy = SmartFrameElement::Create();
  std::string error;
  ASSERT_TRUE(copy->LoadGeometry(saved, &error)) << error;
  EXPECT_EQ(copy->SaveGeometry(), saved);
  nlohmann::json flat = saved;
  // A frame without height is refused, and the copy must still save the last good box.
  flat["height"] = 0.0;
  EXPECT_FALSE(copy->LoadGeometry(flat, &error));
  EXPECT_EQ(copy->SaveGeometry(), saved);
}

}  // namespace
