// The select tool's fence display: a dashed box between the press point and
// the pointer in world units, nothing for a fence thinner than the distance
// tolerance either way, and nothing after it is erased.
#include <gtest/gtest.h>

#include <algorithm>

#include "editing/fence_display.h"
#include "host/curves2d/box2d.h"
#include "tests/framework/locate_fixture.h"

namespace {

// The view is 200 x 100 pixels, pixel (x, y) at world (x, 100 - y).
class FenceDisplayTest : public LocateFixture {
 protected:
  void SetUp() override {
    LocateFixture::SetUp();
    graphics_ = host::QueryPtr<IZViewGraphics>(view());
    ASSERT_TRUE(graphics_);
  }
  void TearDown() override {
    display_.EraseFence(view());
    graphics_.Reset();
    LocateFixture::TearDown();
  }

  host::ComPtr<IZViewGraphics> graphics_;
  FenceDisplay display_;
};

TEST_F(FenceDisplayTest, TheFenceIsADashedBoxBetweenThePressAndThePointer) {
  ASSERT_EQ(display_.ShowFence(view(), graphics_.Get(), {60, 90}, {10, 50}), S_OK);
  ASSERT_EQ(display_.recordCount(), 1);
  const DisplayRecord& record = display_.record(0);
  EXPECT_EQ(record.type(), kCurveKindBox);
  EXPECT_EQ(record.symbologyKind, 1);
  // World x 10 to 60, y 10 to 50.
  Point2d corners[4];
  GetOriginRectangle2d(&record.geometry().box, corners);
  const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
  const auto [bottom, top] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  EXPECT_NEAR(left, 10.0, 1e-9);
  EXPECT_NEAR(right, 60.0, 1e-9);
  EXPECT_NEAR(bottom, 10.0, 1e-9);
  EXPECT_NEAR(top, 50.0, 1e-9);
  EXPECT_EQ(display_.EraseFence(view()), S_OK);
  EXPECT_EQ(display_.recordCount(), 0);
}

TEST_F(FenceDisplayTest, AFenceThinnerThanTheToleranceIsNotShown) {
  ASSERT_EQ(display_.ShowFence(view(), graphics_.Get(), {10, 50}, {60, 90}), S_OK);
  // Back to the press point's column, then its row: the wider fence goes too.
  EXPECT_EQ(display_.ShowFence(view(), graphics_.Get(), {10, 50}, {10, 90}), S_FALSE);
  EXPECT_EQ(display_.recordCount(), 0);
  EXPECT_EQ(display_.ShowFence(view(), graphics_.Get(), {10, 50}, {60, 50}), S_FALSE);
  EXPECT_EQ(display_.recordCount(), 0);
}

}  // namespace
