// Reports of a drag's changes: while a batch is open, each recompute pass
// offers the objects it changed to the lists attached to the view set, with
// the flags of what shows; lists that take no reports are left alone.
#include <gtest/gtest.h>

#include "host/render/symbology_objects.h"
#include "host/zassoc/objects.h"
#include "host/zassoc/recompute.h"
#include "host/zassoc/steps.h"
#include "tests/host/render_fixture.h"

namespace {

using namespace render_test;

// Attaches two display lists to the view set, one that accepts change reports and one that refuses
// them, and files one line in the document. The tests mark objects modified, run recompute passes
// inside and outside batches and steps, then read what the lists recorded. A report needs a pass
// that really runs while a batch is open.
constexpr BYTE kShownGeometry = kDynamicsChangeShown | kDynamicsChangeGeometry;

class RenderDynamicsTest : public RenderViewTest {
 protected:
  void SetUp() override {
    RenderViewTest::SetUp();
    listening_ = TestList::Create(&viewSet());
    listening_->takesReports = true;
    deaf_ = TestList::Create(&viewSet());
    viewSet().AddDisplayList(listening_->Unknown(), nullptr);
    viewSet().AddDisplayList(deaf_->Unknown(), nullptr);
    line_ = FileLine({0, 20}, {50, 20}, kBlack);
  }
  // The lists come off while the application still runs, since the base TearDown shuts it down.
  void TearDown() override {
    viewSet().RemoveDisplayList(listening_->Unknown());
    viewSet().RemoveDisplayList(deaf_->Unknown());
    RenderViewTest::TearDown();
  }
  static void ChangeAndRecompute(IUnknown* object) {
    ASSERT_EQ(MarkAssocObjectModified(object, nullptr), S_OK);
    ASSERT_EQ(RecomputeAssociations(), S_OK);
  }

  ComPtr<TestList> listening_;
  ComPtr<TestList> deaf_;
  ComPtr<host::LineElement> line_;
};

TEST_F(RenderDynamicsTest, APassInsideABatchReportsWhatItChangedWithWhatShows) {
  // A pixel dash is not an element of the document, so its change must arrive with the geometry
  // flag alone.
  auto notAnElement = host::PixelDash::Create();
  ASSERT_EQ(BeginAssocBatch(), S_OK);
  ASSERT_EQ(MarkAssocObjectModified(notAnElement->Unknown(), nullptr), S_OK);
  ChangeAndRecompute(line_->Unknown());
  ASSERT_EQ(listening_->reported.size(), 2u);
  for (const auto& [object, flags] : listening_->reported) {
    const bool isLine = object == line_->Unknown();
    EXPECT_EQ(flags, isLine ? kShownGeometry : kDynamicsChangeGeometry) << (isLine ? "the line" : "the other");
  }
  // One end for the pass, not one for each of its two objects.
  EXPECT_EQ(listening_->reportsEnded, 1);
  EXPECT_TRUE(deaf_->reported.empty());
  EXPECT_EQ(deaf_->reportsEnded, 0) << "a list that refuses the start hears nothing more";

  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_EQ(listening_->reportsEnded, 1) << "a pass that changed nothing reports nothing";
  ASSERT_EQ(EndAssocBatch(), S_OK);
  ChangeAndRecompute(line_->Unknown());
  EXPECT_EQ(listening_->reportsEnded, 1) << "no batch, no report";
}

TEST_F(RenderDynamicsTest, ChangesNoPassReportedGoWithTheLastBatch) {
  ASSERT_EQ(BeginAssocBatch(), S_OK);
  ASSERT_EQ(BeginAssocBatch(), S_OK);
  // Marked in the inner batch with no pass to follow, so the change is dropped once the outer
  // batch ends and the next batch's pass has nothing to offer.
  ASSERT_EQ(MarkAssocObjectModified(line_->Unknown(), nullptr), S_OK);
  ASSERT_EQ(EndAssocBatch(), S_OK);
  ASSERT_EQ(EndAssocBatch(), S_OK);
  ASSERT_EQ(BeginAssocBatch(), S_OK);
  ASSERT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_TRUE(listening_->reported.empty());
  ASSERT_EQ(EndAssocBatch(), S_OK);
}

TEST_F(RenderDynamicsTest, AStepHoldsThePassAndItsReportBack) {
  ASSERT_GT(BeginAssocStep(), 0);
  ASSERT_EQ(BeginAssocBatch(), S_OK);
  // Recompute still answers S_OK here although the pass is held back.
  ChangeAndRecompute(line_->Unknown());
  EXPECT_TRUE(listening_->reported.empty()) << "the recompute waits for the step";
  // Closing the step runs the waiting pass; the batch must still be open at this point, or there
  // would be no report.
  EXPECT_EQ(EndAssocStep(), 0);
  ASSERT_EQ(listening_->reported.size(), 1u);
  EXPECT_EQ(listening_->reported[0].first, line_->Unknown());
  ASSERT_EQ(EndAssocBatch(), S_OK);
}

}  // namespace
