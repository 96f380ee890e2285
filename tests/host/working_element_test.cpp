// An element being placed is drawn over the views' kept pictures: moving it
// logs no damage to repaint beneath it, locate still finds it, and every
// update shows what a whole repaint of the same state shows, while it is
// working, once it is an element as any other, and once it is gone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/elements/iz_line2d.h"
#include "host/locate/document_index.h"
#include "host/zassoc/objects.h"
#include "tests/host/render_fixture.h"

namespace {

using namespace render_test;

class WorkingElementTest : public RenderViewTest {
 protected:
  void SetUp() override {
    RenderViewTest::SetUp();
    // A crossing line beneath: what the working one passes over must stay.
    FileLine({0, 20}, {50, 20}, kBlack);
    host::DocumentIndex::Of(application_->document()).WatchDamage(damage_);
  }
  std::vector<COLORREF> Raster() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 100; ++x) pixels.push_back(PixelAt(x, y));
    }
    return pixels;
  }
  // The update after a change, then whether a whole repaint shows the same.
  void ExpectUpdateAsFreshRepaint() {
    ASSERT_EQ(viewSet().InvalidateArea(nullptr, 0, nullptr, nullptr), S_OK);
    ASSERT_EQ(viewSet().Update(0), S_OK);
    const std::vector<COLORREF> updated = Raster();
    viewSet().Paint(view());
    EXPECT_EQ(updated, Raster());
  }
  static void Move(host::LineElement& line, Point2d start, Point2d end) {
    ASSERT_EQ(MarkAssocObjectModified(line.Unknown(), &IZLine2d::iid), S_OK);
    line.SetStartPoint(start.x, start.y);
    line.SetEndPoint(end.x, end.y);
  }
  std::size_t HitsAt(Point2d point) {
    const double tolerance = 1.0;
    const Range2d box{{point.x - tolerance, point.y - tolerance}, {point.x + tolerance, point.y + tolerance}};
    return host::DocumentIndex::Of(application_->document()).Query(box).size();
  }

  std::shared_ptr<host::DamageLog> damage_ = std::make_shared<host::DamageLog>();
};

TEST_F(WorkingElementTest, MovingItRepaintsNothingBeneathYetItIsFoundWhereItIs) {
  auto working = FileLine({10, 5}, {10, 35}, RGB(0, 0, 255));
  viewSet().Paint(view());
  ASSERT_EQ(host::ShowAsWorkingElement(working->Unknown(), true), S_OK);
  for (const double x : {10.0, 25.0, 40.0}) {
    SCOPED_TRACE(x);
    damage_->clear();
    Move(*working.Get(), {x, 5}, {x, 35});
    ExpectUpdateAsFreshRepaint();
    EXPECT_TRUE(damage_->empty());
    EXPECT_EQ(HitsAt({x, 30}), 1u);
    EXPECT_EQ(PixelAt(static_cast<int>(2 * x), 40), RGB(0, 0, 255)) << "drawn over the line beneath";
  }
  // Placed, it goes into the picture where it ended, and moves as any element.
  damage_->clear();
  ASSERT_EQ(host::ShowAsWorkingElement(working->Unknown(), false), S_OK);
  EXPECT_EQ(damage_->size(), 1u);
  ExpectUpdateAsFreshRepaint();
  Move(*working.Get(), {15, 5}, {15, 35});
  ExpectUpdateAsFreshRepaint();
  EXPECT_FALSE(damage_->empty());
}

TEST_F(WorkingElementTest, DroppedWhileWorkingItLeavesNothingAndComesBackAsAnyElement) {
  auto working = FileLine({10, 5}, {10, 35}, RGB(0, 0, 255));
  ASSERT_EQ(host::ShowAsWorkingElement(working->Unknown(), true), S_OK);
  ExpectUpdateAsFreshRepaint();
  ASSERT_EQ(application_->document().RemoveElement(working->Unknown()), S_OK);
  ExpectUpdateAsFreshRepaint();
  EXPECT_EQ(PixelAt(20, 30), kWhite);
  ASSERT_EQ(application_->document().AddObject(working->Unknown(), nullptr, nullptr, nullptr), S_OK);
  EXPECT_FALSE(host::ElementOf(working->Unknown())->drawnOverPicture());
  ExpectUpdateAsFreshRepaint();
  EXPECT_EQ(PixelAt(20, 30), RGB(0, 0, 255));
}

TEST_F(WorkingElementTest, WhatCannotBeDrawnOverThePictureIsRefused) {
  auto copy = FileLine({10, 5}, {10, 35}, kBlack);
  ASSERT_EQ(host::ShowAsTemporaryGraphics(copy->Unknown(), true), S_OK);
  EXPECT_EQ(host::ShowAsWorkingElement(copy->Unknown(), true), S_FALSE);
  auto loose = host::LineElement::Create();
  EXPECT_EQ(host::ShowAsWorkingElement(loose->Unknown(), true), E_INVALIDARG);
  EXPECT_EQ(host::ShowAsWorkingElement(nullptr, true), E_INVALIDARG);
}

}  // namespace
