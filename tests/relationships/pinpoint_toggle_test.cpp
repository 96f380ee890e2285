// The pinpoint toggle run again and again: each run that switches the aid on
// holds it, each that switches it off lets it go, and the bar's fields work
// for whichever run holds the aid. Only the run that holds the aid drops its
// reference when it goes, so no run outlives or loses another's.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/relationships/relationship_fixture.h"

namespace {

class PinpointToggleTest : public RelationshipScriptTest {};

TEST_F(PinpointToggleTest, EachRunSwitchesTheAidAndTheFieldsFollowTheRunThatHoldsIt) {
  ASSERT_EQ(Run(std::string(kView) + "menustate Drafting_Machine -\n"), "");
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(Run("run Drafting_Machine\nkey ESC\nmenustate Drafting_Machine -\nkeyin 1127 15\n"
                  "run Drafting_Machine\nmenustate Drafting_Machine -\n"),
              "");
  }
  EXPECT_EQ(trace_.TextsOf("menustate"),
            (std::vector<std::string>{"Drafting_Machine - = 1", "Drafting_Machine - = 3", "Drafting_Machine - = 1",
                                      "Drafting_Machine - = 3", "Drafting_Machine - = 1", "Drafting_Machine - = 3",
                                      "Drafting_Machine - = 1"}));
  const std::vector<std::string> shown = trace_.TextsOf("ribbon");
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "1127 = 15.00°"), 3);
}

}  // namespace
