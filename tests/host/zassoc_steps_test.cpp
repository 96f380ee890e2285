// Step and batch brackets: nesting, balance, and the recompute a step holds
// back until its outermost close.
#include "host/zassoc/steps.h"

#include "host/zassoc/recompute.h"
#include "tests/host/zassoc_fixture.h"

namespace {

using AssocStepTest = AssocTest;

TEST_F(AssocStepTest, StepsNestAndEachCloseSaysWhetherAnOuterOneHoldsOn) {
  // Opening answers the new depth, 1 and then 2. Closing answers nonzero while an outer step is
  // still open and 0 once the last is closed.
  EXPECT_EQ(BeginAssocStep(), 1);
  EXPECT_EQ(BeginAssocStep(), 2);
  EXPECT_NE(EndAssocStep(), 0);
  EXPECT_EQ(host::AssocCounts().stepsOpen, 1);
  EXPECT_EQ(EndAssocStep(), 0);
  EXPECT_EQ(host::AssocCounts().stepsOpen, 0);
}

TEST_F(AssocStepTest, ClosingWithNoStepOpenChangesNothingAndIsTraced) {
  EXPECT_EQ(EndAssocStep(), 0);
  EXPECT_EQ(host::AssocCounts().stepsOpen, 0);
  EXPECT_EQ(trace_.TextsOf("assoc"), std::vector<std::string>{"step closed while none was open"});
  // The stray close did not push the depth below zero, or this would answer 0.
  EXPECT_EQ(BeginAssocStep(), 1);
}

TEST_F(AssocStepTest, ARecomputeInsideAStepRunsWhenTheOutermostStepCloses) {
  Register("Follow");
  auto input = TestObject::Make();
  auto output = TestObject::Make();
  ASSERT_EQ(Relate("Follow", input->Unknown(), output->Unknown()), S_OK);
  BeginAssocStep();
  BeginAssocStep();
  // S_OK here means that the request was taken; the pass itself waits for the outermost close.
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_TRUE(runs_.empty());
  // Depth goes from 2 to 1, so the request stays held.
  EndAssocStep();
  EXPECT_TRUE(runs_.empty());
  EXPECT_EQ(host::AssocCounts().recomputesRun, 0);
  EndAssocStep();
  EXPECT_EQ(runs_, std::vector<std::string>{"Follow"});
  // The held request became a single pass at the close.
  EXPECT_EQ(host::AssocCounts().recomputesRun, 1);
}

TEST_F(AssocStepTest, AStepClosedWithoutARequestRunsNoRecompute) {
  Register("Follow");
  auto input = TestObject::Make();
  auto output = TestObject::Make();
  ASSERT_EQ(Relate("Follow", input->Unknown(), output->Unknown()), S_OK);
  // The new relation is due to run, so an empty runs_ shows that closing a step does not ask for a
  // recompute by itself.
  BeginAssocStep();
  EndAssocStep();
  EXPECT_TRUE(runs_.empty());
}

// The command's own recompute: close its bracket around the recompute and
// open it again, which must leave exactly the one step it found.
TEST_F(AssocStepTest, RecomputeOutsideTheCommandsStepLeavesOneStepOpen) {
  Register("Follow");
  auto input = TestObject::Make();
  auto output = TestObject::Make();
  ASSERT_EQ(Relate("Follow", input->Unknown(), output->Unknown()), S_OK);
  BeginAssocStep();  // the active command's bracket
  // Opening and closing a probe step takes the depth from 1 to 2 and back to 1. The nonzero answer
  // tells that a caller's step is open, without changing it.
  BeginAssocStep();
  const int outerOpen = EndAssocStep();
  ASSERT_NE(outerOpen, 0);
  // Closes the command's own step. At depth 0 the recompute below runs at once instead of being
  // held.
  EndAssocStep();
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  // Gives the command back its bracket, so that its own later close has a step to close.
  BeginAssocStep();
  EXPECT_EQ(runs_, std::vector<std::string>{"Follow"});
  EXPECT_EQ(host::AssocCounts().stepsOpen, 1);
}

TEST_F(AssocStepTest, BatchesNestAndDoNotHoldARecomputeBack) {
  Register("Follow");
  auto input = TestObject::Make();
  auto output = TestObject::Make();
  ASSERT_EQ(Relate("Follow", input->Unknown(), output->Unknown()), S_OK);
  EXPECT_EQ(BeginAssocBatch(), S_OK);
  EXPECT_EQ(BeginAssocBatch(), S_OK);
  EXPECT_EQ(host::AssocCounts().batchesOpen, 2);
  // Runs with two batches open, where an open step would have held it back.
  EXPECT_EQ(RecomputeAssociations(), S_OK);
  EXPECT_EQ(runs_, std::vector<std::string>{"Follow"});
  EXPECT_EQ(EndAssocBatch(), S_OK);
  EXPECT_EQ(EndAssocBatch(), S_OK);
  // One close too many answers S_FALSE and leaves the count at 0.
  EXPECT_EQ(EndAssocBatch(), S_FALSE);
  EXPECT_EQ(host::AssocCounts().batchesOpen, 0);
}

TEST_F(AssocStepTest, RefusedBracketsOpenAndCloseNothing) {
  host::FailCall("BeginAssocStep", E_FAIL);
  // This call answers a depth and not an HRESULT, so a refusal shows as 0 and the E_FAIL itself is
  // not seen.
  EXPECT_EQ(BeginAssocStep(), 0);
  EXPECT_EQ(host::AssocCounts().stepsOpen, 0);
  // The injected failure was used up by the one call above, so this step opens.
  BeginAssocStep();
  host::FailCall("EndAssocStep", E_FAIL);
  // The refused close answers 1 because the step is still open.
  EXPECT_EQ(EndAssocStep(), 1);
  EXPECT_EQ(host::AssocCounts().stepsOpen, 1);
  host::FailCall("BeginAssocBatch", E_OUTOFMEMORY);
  // The batch calls answer an HRESULT, so the injected code comes back as it is.
  EXPECT_EQ(BeginAssocBatch(), E_OUTOFMEMORY);
  EXPECT_EQ(host::AssocCounts().batchesOpen, 0);
  BeginAssocBatch();
  host::FailCall("EndAssocBatch", E_FAIL);
  EXPECT_EQ(EndAssocBatch(), E_FAIL);
  EXPECT_EQ(host::AssocCounts().batchesOpen, 1);
}

}  // namespace
